#include "cli/RemoteChannelCommand.h"

#include <cstdint>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/HelpFormatter.h"
#include "cli/NumberArgument.h"
#include "cli/RadioTerminal.h"
#include "cli/UnitCommandLine.h"
#include "core/radio/RemoteChannelProcedure.h"

namespace vonnet::cli {

namespace {

// What the dialog's field, two digits, can hold.
constexpr std::uint32_t kMaxRemoteChannel = 99;

constexpr char kNotes[] =
    "Waits until a supported base unit is connected (Ctrl-C cancels the wait, --timeout\n"
    "gives up), then tries each connected base unit in turn, the smallest serial number\n"
    "first and the LX-900DC last, until one succeeds: it reads the remote unit's data block\n"
    "and sends its identity, name and number back with the new channel. Success prints\n"
    "\"成功\" on standard output; each failed attempt prints \"失敗(%d)\" on standard error:\n"
    "  -1 the link to the base unit did not open, -2 the remote unit's data block could not\n"
    "  be read (nothing in optical contact, a refusal, a block too short), -3 no base unit\n"
    "  of the LX-900 family other than the DC is listed, -11 its name is longer than 8\n"
    "  bytes, -12 its number is above 250, -19 the registration was refused.\n"
    "\n"
    "Exit status: 0 an attempt succeeded, 1 none did (or no base unit was found), 2 wrong\n"
    "command line, 124 no unit came within --timeout, 130 the wait was cancelled with\n"
    "Ctrl-C.";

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
    TerminalRemoteChannelUi ui(unit->terminal());
    RemoteChannelProcedure procedure(ui, unit->library());
    // The digits as the dialog's field holds them: at most two, without leading zeros.
    switch (procedure.Start(std::to_string(AcceptedNumber(args.channel)))) {
        case RemoteChannelOutcome::Changed:
            return kExitOk;
        case RemoteChannelOutcome::NoBaseUnit:
            return unit->ReportStop("changed").value_or(kExitFailed);
        case RemoteChannelOutcome::AllFailed:
            break;
    }
    return kExitFailed;
}

}  // namespace

AddedCommand AddRemoteChannelCommand(CLI::App& program) {
    auto args = std::make_shared<RemoteChannelArguments>();
    CLI::App* command = program.add_subcommand(
        "remote-channel",
        "give the remote unit in optical contact with a base unit on USB the\n"
        "frequency channel N (0 to 99)");
    SetUsage(*command,
             {"--channel N [--comm-library PATH] [--timeout SECONDS]", " [--quiet | --verbose]"});
    command->add_option("--channel", args->channel, "the new frequency channel, 0 to 99")
        ->option_text("N")
        ->type_name("NUMBER")
        ->required()
        ->check(WholeNumberIn(0, kMaxRemoteChannel));
    AddUnitOptions(*command, args->unit);
    command->footer(kNotes);
    return {command, [args](const CommandIo& io) { return RunRemoteChannel(*args, io); }};
}

}  // namespace vonnet::cli
