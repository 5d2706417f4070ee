/*
 * Runs the copy of a history into a unit, or hands the arguments to the series copy, and turns the
 * result into an exit status. AddCopyCommand declares the options and returns a runner. When
 * called, the runner has RunCopy load the history, open the unit, drive a CopyFlow and map its
 * outcome with ExitStatusOf. Parsing fills the shared CopyArguments, so the runner may only be
 * called after it.
 */
#include "cli/CopyCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/CopyJson.h"
#include "cli/HelpFormatter.h"
#include "cli/NumberArgument.h"
#include "cli/SeriesCopy.h"
#include "cli/UnitCommandLine.h"
#include "core/app/CopyFlow.h"
#include "core/app/CopyLog.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/history/SettingsHistory.h"
#include "core/platform/Terminal.h"

namespace vonnet::cli {

namespace {

struct CopyArguments {
    std::string path;
    bool yes = false;
    bool json = false;
    bool noVerify = false;
    bool series = false;
    bool again = false;
    // Unset when the option is absent. The number stays text: parsing checks its range, and
    // RunSeriesCopy receives the string.
    std::optional<std::string> count;
    std::optional<std::string> report;
    UnitOptions unit;
};

// The largest --count: a bench's day and more.
constexpr std::uint32_t kMaxSeriesCount = 10000;

// Cancelled and Declined both ask ReportStop first, and a status from it wins. A declined copy
// that was in fact stopped therefore returns that status and skips the notice.
int ExitStatusOf(CopyOutcome outcome, UnitCommandLine& unit) {
    switch (outcome) {
        case CopyOutcome::Copied:
            return kExitOk;
        case CopyOutcome::Cancelled:
            return unit.ReportStop(NotDone::Written).value_or(kExitFailed);
        case CopyOutcome::Declined:
            if (const auto stopped = unit.ReportStop(NotDone::Written)) {
                return *stopped;
            }
            unit.terminal().Notice(LoadResString(ids::kNothingWritten));
            return kExitFailed;
        case CopyOutcome::NoHistory:
        case CopyOutcome::Unsupported:
        case CopyOutcome::Failed:
        case CopyOutcome::Mismatch:
            break;
        case CopyOutcome::Interrupted:
            return kExitInterrupted;
    }
    return kExitFailed;
}

int RunCopy(const CopyArguments& args, const CommandIo& io) {
    // A series leaves before a history is loaded or a unit opened here. noVerify is not handed on,
    // since parsing refuses it together with --series.
    if (args.series) {
        return RunSeriesCopy(
            {args.path, args.yes, args.json, args.again, args.count, args.report, args.unit}, io);
    }
    SettingsHistory history;
    // Loading comes before opening the unit, so a history that cannot be used ends the command
    // without involving one.
    if (!LoadHistoryToWrite(args.path, history, io.err)) {
        return kExitFailed;
    }
    const std::unique_ptr<UnitCommandLine> unit =
        UnitCommandLine::Open("copy", args.unit, io, args.yes);
    if (!unit) {
        return kExitFailed;
    }
    // With --json the report stands between the copy and the terminal.
    CopyReportUi report(unit->terminal());
    CopyOptions options;
    options.historyPath = args.path;
    options.program = RecordProgram::CommandLine;
    options.verify = !args.noVerify;
    options.stop = &platform::WritingGuard::StopRequested();
    // The log path is worked out once and held by value in the callback, which moves into the flow
    // with the other options.
    options.keep = [path = CopyLogPath(io.environment)](const CopyRecord& record) {
        return AppendCopyLog(path, record);
    };
    CopyFlow flow(args.json ? static_cast<CopyUi&>(report) : unit->terminal(), unit->library(),
                  SystemClock(), std::move(options));
    const CopyOutcome outcome = flow.StartCopy(history);
    // Needed before the JSON is built: CommandRecord reads from the status why a copy that never
    // chose a unit ended.
    const int status = ExitStatusOf(outcome, *unit);
    if (args.json) {
        PrintCopyJson(CommandRecord(flow.record(), history, args.path, outcome, status), io.out);
    }
    return status;
}

}  // namespace

AddedCommand AddCopyCommand(CLI::App& program) {
    // CLI11 keeps references to these fields and writes them while parsing, after this function
    // has returned. The runner's shared pointer keeps them alive until then.
    auto args = std::make_shared<CopyArguments>();
    CLI::App* command = program.add_subcommand("copy", Text(ids::kCliCopySummary));
    SetUsage(*command,
             {"FILE [--yes] [--serial SERIAL] [--no-verify] [--comm-library PATH]",
              " [--timeout SECONDS] [--quiet | --verbose] [--json]",
              "FILE --series [--count N] [--again] [--report PATH] [--yes]",
              " [--comm-library PATH] [--timeout SECONDS] [--quiet | --verbose] [--json]"});
    command->add_option("FILE", args->path, Text(ids::kCliCopyHistoryArgument))->required();
    command->add_flag("-y,--yes", args->yes, Text(ids::kCliCopyYes));
    command->add_flag("--json", args->json, Text(ids::kCliCopyJson));
    CLI::Option* noVerify =
        command->add_flag("--no-verify", args->noVerify, Text(ids::kNoVerifyOption));
    CLI::Option* series = command->add_flag("--series", args->series, Text(ids::kSeriesOption));
    command->add_option("--count", args->count, Text(ids::kSeriesCountOption))
        ->option_text("N")
        ->type_name("N")
        ->check(WholeNumberIn(1, kMaxSeriesCount))
        ->needs(series);
    command->add_flag("--again", args->again, Text(ids::kSeriesAgainOption))->needs(series);
    command->add_option("--report", args->report, Text(ids::kSeriesReportOption))
        ->option_text("PATH")
        ->type_name("PATH")
        ->check(NotEmpty("PATH"))
        ->needs(series);
    // A series writes units as they come and reads every one back.
    series->excludes(noVerify);
    AddUnitOptions(*command, args->unit);
    // --serial is looked up by name, so AddUnitOptions has to run first. Without such an option
    // the lookup gives null and there is nothing to exclude.
    if (CLI::Option* serial = command->get_option_no_throw("--serial")) {
        series->excludes(serial);
    }
    command->footer(Text(ids::kCliCopyNotes) + "\n" + Text(ids::kCopyNotesMore) + "\n\n" +
                    Text(ids::kCliCopyStatus));
    return {command, [args](const CommandIo& io) { return RunCopy(*args, io); }};
}

}  // namespace vonnet::cli
