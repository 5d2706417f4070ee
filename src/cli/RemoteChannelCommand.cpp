#include "cli/RemoteChannelCommand.h"

#include <cstdint>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/HelpFormatter.h"
#include "cli/NumberArgument.h"
#include "cli/RadioTerminal.h"
#include "cli/UnitCommandLine.h"
#include "core/app/RadioRecords.h"
#include "core/base/StringIds.h"
#include "core/radio/RemoteChannelProcedure.h"

namespace vonnet::cli {

namespace {

// What the dialog's field, two digits, can hold.
constexpr std::uint32_t kMaxRemoteChannel = 99;

// What the procedure shows after a failed attempt, with the attempt's result.
constexpr char kFailedAttemptText[] = "失敗(%d)";

struct RemoteChannelArguments {
    std::string channel;
    UnitOptions unit;
};

int RunRemoteChannel(const RemoteChannelArguments& args, const CommandIo& io) {
    const std::unique_ptr<UnitCommandLine> unit =
        UnitCommandLine::Open("remote-channel", args.unit, io, false);
    if (!unit) {
        return kExitFailed;
    }
    if (const auto refused = unit->RefuseIfSeveral()) {
        return *refused;
    }
    TerminalRemoteChannelUi ui(unit->terminal());
    RemoteChannelProcedure procedure(ui, unit->library());
    procedure.SetOnlyBaseUnit(unit->wanted());
    const RecordTime start = RecordTimeNow();
    // The digits as the dialog's field holds them: at most two, without leading zeros.
    const RemoteChannelOutcome outcome =
        procedure.Start(std::to_string(AcceptedNumber(args.channel)));
    if (const auto record = RemoteChannelRecord(procedure.lastWrite(), RecordProgram::CommandLine,
                                                start, RecordTimeNow())) {
        unit->Keep(*record);
    }
    switch (outcome) {
        case RemoteChannelOutcome::Changed:
            return kExitOk;
        case RemoteChannelOutcome::NoBaseUnit:
            return unit->ReportStop(NotDone::Changed).value_or(kExitFailed);
        case RemoteChannelOutcome::AllFailed:
            break;
    }
    return kExitFailed;
}

}  // namespace

AddedCommand AddRemoteChannelCommand(CLI::App& program) {
    auto args = std::make_shared<RemoteChannelArguments>();
    CLI::App* command = program.add_subcommand(
        "remote-channel", Text(ids::kCliRemoteChannelSummary, {std::int64_t{kMaxRemoteChannel}}));
    SetUsage(*command, {"--channel N [--serial SERIAL] [--comm-library PATH]",
                        " [--timeout SECONDS] [--quiet | --verbose]"});
    command
        ->add_option("--channel", args->channel,
                     Text(ids::kCliRemoteChannelOption, {std::int64_t{kMaxRemoteChannel}}))
        ->option_text("N")
        ->type_name("NUMBER")
        ->required()
        ->check(WholeNumberIn(0, kMaxRemoteChannel));
    AddUnitOptions(*command, args->unit);
    // The procedure's own two texts, as it shows them whatever the language.
    command->footer(Text(ids::kCliRemoteChannelNotes, {kRemoteChangedText, kFailedAttemptText}) +
                    "\n" + Text(ids::kCliRemoteChannelResults) + "\n\n" +
                    Text(ids::kCliRemoteChannelStatus));
    return {command, [args](const CommandIo& io) { return RunRemoteChannel(*args, io); }};
}

}  // namespace vonnet::cli
