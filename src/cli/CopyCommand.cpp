#include "cli/CopyCommand.h"

#include <memory>
#include <string>
#include <utility>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/CopyJson.h"
#include "cli/HelpFormatter.h"
#include "cli/UnitCommandLine.h"
#include "core/app/CopyFlow.h"
#include "core/app/CopyLog.h"
#include "core/app/HistoryLoading.h"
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
    UnitOptions unit;
};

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
    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, args.path)) {
        io.err << *failure << "\n";
        return kExitFailed;
    }
    // What the file held after an error is not in the history, and so not written.
    if (const auto note = PartialReadNote(history)) {
        io.err << *note << "\n";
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
    options.keep = [path = CopyLogPath(io.environment)](const CopyRecord& record) {
        return AppendCopyLog(path, record);
    };
    CopyFlow flow(args.json ? static_cast<CopyUi&>(report) : unit->terminal(), unit->library(),
                  SystemClock(), std::move(options));
    const CopyOutcome outcome = flow.StartCopy(history);
    const int status = ExitStatusOf(outcome, *unit);
    if (args.json) {
        PrintCopyJson(CommandRecord(flow.record(), history, args.path, outcome, status), io.out);
    }
    return status;
}

}  // namespace

AddedCommand AddCopyCommand(CLI::App& program) {
    auto args = std::make_shared<CopyArguments>();
    CLI::App* command = program.add_subcommand("copy", Text(ids::kCliCopySummary));
    SetUsage(*command, {"FILE [--yes] [--serial SERIAL] [--no-verify] [--comm-library PATH]",
                        " [--timeout SECONDS] [--quiet | --verbose] [--json]"});
    command->add_option("FILE", args->path, Text(ids::kCliCopyHistoryArgument))->required();
    command->add_flag("-y,--yes", args->yes, Text(ids::kCliCopyYes));
    command->add_flag("--json", args->json, Text(ids::kCliCopyJson));
    command->add_flag("--no-verify", args->noVerify, Text(ids::kNoVerifyOption));
    AddUnitOptions(*command, args->unit);
    command->footer(Text(ids::kCliCopyNotes) + "\n" + Text(ids::kCopyNotesMore) + "\n\n" +
                    Text(ids::kCliCopyStatus));
    return {command, [args](const CommandIo& io) { return RunCopy(*args, io); }};
}

}  // namespace vonnet::cli
