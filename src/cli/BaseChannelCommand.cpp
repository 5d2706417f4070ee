#include "cli/BaseChannelCommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/BaseChannelJson.h"
#include "cli/Cli.h"
#include "cli/HelpFormatter.h"
#include "cli/NumberArgument.h"
#include "cli/RadioTerminal.h"
#include "cli/UnitCommandLine.h"
#include "core/radio/BaseChannelController.h"
#include "core/registration/RegGroup.h"

namespace vonnet::cli {

namespace {

constexpr std::uint32_t kMaxGroups = 255;  // the table holds at most 255 groups

// The options of UnitCommandLine, as lines that go on with a usage line.
constexpr char kLibraryUsage[] = " [--comm-library PATH] [--timeout SECONDS]";
constexpr char kTraceUsage[] = " [--quiet | --verbose]";

constexpr char kNotes[] =
    "Both wait until a supported base unit is connected (Ctrl-C cancels the wait and exits\n"
    "with 130, --timeout gives up with 124) and read its registration table.\n"
    "\n"
    "Exit status: 0 the table was read (show) or written (set), 1 it was not (the message\n"
    "says why; set also when the values asked for are those the group has), 2 wrong\n"
    "command line (also a value outside its range: nothing is sent), 124 no unit came\n"
    "within --timeout, 130 cancelled with Ctrl-C.";

struct BaseChannelArguments {
    UnitOptions unit;
    std::optional<std::string> group;
    std::optional<std::string> channel;
    std::optional<std::string> band;
    bool yes = false;
    bool json = false;  // show --json
};

// Types the value into the row as the dialog's edit box would; the command line let only
// values inside the row's range through.
void Enter(PUPGPNumber& row, const std::string& value) {
    EnterRowText(row, std::to_string(AcceptedNumber(value)));
}

int Show(const BaseChannelController& controller, bool json, const CommandIo& io) {
    const std::vector<RegGroup>& groups = controller.table().groups();
    if (groups.empty()) {
        io.err << "vonnet-cli base-channel: the unit's table holds no registration group\n";
    }
    if (json) {
        PrintBaseChannelJson(controller, io.out);
        return kExitOk;
    }
    for (std::size_t i = 0; i < groups.size() && i < controller.rows().size(); ++i) {
        const GroupRowEntry& entry = controller.rows()[i];
        io.out << i + 1 << '\t' << GroupName(groups[i]) << '\t' << entry.channel->IntValue() << '\t'
               << entry.band->IntValue() << '\n';
    }
    return kExitOk;
}

int Set(BaseChannelController& controller, const BaseChannelArguments& args, UnitCommandLine& unit,
        const CommandIo& io) {
    const std::uint32_t group = AcceptedNumber(*args.group);
    const std::size_t count = controller.rows().size();
    if (group > count) {
        io.err << "vonnet-cli base-channel: the unit's table has " << count
               << " registration group(s); there is no group " << group << "\n";
        return kExitFailed;
    }
    const GroupRowEntry& entry = controller.rows()[group - 1];
    if (args.channel) {
        Enter(*entry.channel, *args.channel);
    }
    if (args.band) {
        Enter(*entry.band, *args.band);
    }
    switch (controller.OnWrite()) {
        case WriteOutcome::Written:
            return kExitOk;
        case WriteOutcome::NothingModified:
            unit.terminal().Notice("Nothing to write: group " + std::to_string(group) +
                                   " has channel " + std::to_string(entry.channel->IntValue()) +
                                   " and BAND " + std::to_string(entry.band->IntValue()) +
                                   " already.");
            return kExitFailed;
        case WriteOutcome::Declined:
            if (const auto stopped = unit.ReportStop("written")) {
                return *stopped;
            }
            unit.terminal().Notice("Nothing was written.");
            return kExitFailed;
        case WriteOutcome::OtherUnit:
            // A wait cut short finds no unit, which the dialog reports as another.
            return unit.ReportStop("written").value_or(kExitFailed);
        case WriteOutcome::Failed:
            break;
    }
    return kExitFailed;
}

int RunBaseChannel(const BaseChannelArguments& args, bool show, const CommandIo& io) {
    const std::unique_ptr<UnitCommandLine> unit =
        UnitCommandLine::Open("base-channel", args.unit, io, args.yes);
    if (!unit) {
        return kExitFailed;
    }
    TerminalBaseChannelUi ui(unit->terminal());
    BaseChannelController controller(ui, unit->library());
    if (const ReadOutcome read = controller.OnRead(); read != ReadOutcome::Read) {
        return read == ReadOutcome::NoUnit ? unit->ReportStop("read").value_or(kExitFailed)
                                           : kExitFailed;
    }
    return show ? Show(controller, args.json, io) : Set(controller, args, *unit, io);
}

}  // namespace

AddedCommand AddBaseChannelCommand(CLI::App& program) {
    auto args = std::make_shared<BaseChannelArguments>();
    CLI::App* command = program.add_subcommand(
        "base-channel",
        "list, or change, the frequency channel and BAND of the registration\n"
        "groups of the base unit on USB");
    SetUsage(*command,
             {std::string("show") + kLibraryUsage, kTraceUsage,
              "set --group N [--channel C] [--band B] [--yes]", kLibraryUsage, kTraceUsage});
    command->require_subcommand(0, 1);
    command->footer(kNotes);

    CLI::App* show = command->add_subcommand(
        "show",
        "one line per group, fields separated by tabs: the group's index (from 1),\n"
        "its name, its channel and its BAND");
    SetUsage(*show, {std::string(kLibraryUsage).substr(1), kTraceUsage});
    show->add_flag("--json", args->json, "the groups as one JSON object (cli-json.md)");
    AddUnitOptions(*show, args->unit);
    show->footer(kNotes);

    CLI::App* set = command->add_subcommand(
        "set", "change group N: its channel (0 to " + std::to_string(kMaxFrequencyChannel) +
                   ") and its BAND (0 to " + std::to_string(kMaxGroupBand) +
                   ").\nAsks y/N unless --yes, waits for the unit again and writes the table\n"
                   "back, but only to the unit the table belongs to");
    SetUsage(*set, {"--group N [--channel C] [--band B] [--yes]", kLibraryUsage, kTraceUsage});
    set->add_option("--group", args->group, "the group's index, from 1 to 255")
        ->option_text("N")
        ->type_name("NUMBER")
        ->required()
        ->check(WholeNumberIn(1, kMaxGroups));
    set->add_option("--channel", args->channel,
                    "the frequency channel, 0 to " + std::to_string(kMaxFrequencyChannel))
        ->option_text("C")
        ->type_name("NUMBER")
        ->check(WholeNumberIn(0, kMaxFrequencyChannel));
    set->add_option("--band", args->band, "the BAND, 0 to " + std::to_string(kMaxGroupBand))
        ->option_text("B")
        ->type_name("NUMBER")
        ->check(WholeNumberIn(0, kMaxGroupBand));
    set->add_flag("-y,--yes", args->yes, "do not ask: the question is shown and taken as yes");
    AddUnitOptions(*set, args->unit);
    set->footer(kNotes);

    // Checked once the whole line is parsed, so that an unexpected argument is named first.
    set->callback([args] {
        if (!args->channel && !args->band) {
            throw CLI::RequiredError("set needs --channel C or --band B",
                                     CLI::ExitCodes::RequiredError);
        }
    });
    command->callback([command] {
        if (command->get_subcommands().empty()) {
            throw CLI::RequiredError("give show or set", CLI::ExitCodes::RequiredError);
        }
    });
    return {command, [args, show](const CommandIo& io) {
                return RunBaseChannel(*args, show->parsed(), io);
            }};
}

}  // namespace vonnet::cli
