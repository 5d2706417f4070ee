#include "cli/CopyCommand.h"

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/CopyJson.h"
#include "cli/HelpFormatter.h"
#include "cli/UnitCommandLine.h"
#include "core/app/CopyFlow.h"
#include "core/app/HistoryLoading.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/history/SettingsHistory.h"

namespace vonnet::cli {

namespace {

constexpr char kNotes[] =
    "Waits until a supported base unit is connected (Ctrl-C cancels the wait and exits with\n"
    "130, --timeout gives up with 124), shows both units, asks y/N, writes and reports; the\n"
    "question and the wait's messages go to standard error, the result to standard output.\n"
    "On a terminal one line shows the step, the command being sent and, for the settings\n"
    "area, the bytes sent. Ctrl-C while the settings are being written ends the program at\n"
    "once; what the unit has taken by then stays written.\n"
    "\n"
    "Exit status: 0 the settings were copied, 1 they were not (the message says why),\n"
    "2 wrong command line, 124 no unit came within --timeout, 130 cancelled with Ctrl-C.";

struct CopyArguments {
    std::string path;
    bool yes = false;
    bool json = false;
    UnitOptions unit;
};

int ExitStatusOf(CopyOutcome outcome, UnitCommandLine& unit) {
    switch (outcome) {
        case CopyOutcome::Copied:
            return kExitOk;
        case CopyOutcome::Cancelled:
            return unit.ReportStop("written").value_or(kExitFailed);
        case CopyOutcome::Declined:
            if (const auto stopped = unit.ReportStop("written")) {
                return *stopped;
            }
            unit.terminal().Notice(LoadResString(ids::kNothingWritten));
            return kExitFailed;
        case CopyOutcome::NoHistory:
        case CopyOutcome::Unsupported:
        case CopyOutcome::Failed:
            break;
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
    CopyFlow flow(args.json ? static_cast<CopyUi&>(report) : unit->terminal(), unit->library());
    const CopyOutcome outcome = flow.StartCopy(history);
    const int status = ExitStatusOf(outcome, *unit);
    if (args.json) {
        PrintCopyJson({args.path, history.GetHistorySerial(), report.unitSerial(), outcome,
                       status == kExitInterrupted, status == kExitTimedOut, report.failure()},
                      io.out);
    }
    return status;
}

}  // namespace

AddedCommand AddCopyCommand(CLI::App& program) {
    auto args = std::make_shared<CopyArguments>();
    CLI::App* command = program.add_subcommand(
        "copy",
        "write a history into the base unit on USB, as the main window's Start does:\n"
        "waits for the unit, asks y/N unless --yes");
    SetUsage(*command,
             {"FILE [--yes] [--comm-library PATH] [--timeout SECONDS]", " [--quiet | --verbose]"});
    command->add_option("FILE", args->path, "the settings history to write")->required();
    command->add_flag("-y,--yes", args->yes,
                      "do not ask: the confirmation is shown and taken as yes");
    command->add_flag("--json", args->json,
                      "print what the copy did as one JSON object (cli-json.md)");
    AddUnitOptions(*command, args->unit);
    command->footer(kNotes);
    return {command, [args](const CommandIo& io) { return RunCopy(*args, io); }};
}

}  // namespace vonnet::cli
