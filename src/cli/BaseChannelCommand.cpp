#include "cli/BaseChannelCommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/BaseChannelJson.h"
#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/CommandLineErrors.h"
#include "cli/HelpFormatter.h"
#include "cli/NumberArgument.h"
#include "cli/RadioTerminal.h"
#include "cli/UnitCommandLine.h"
#include "core/app/RadioRecords.h"
#include "core/base/StringIds.h"
#include "core/radio/BaseChannelController.h"
#include "core/registration/RegGroup.h"

namespace vonnet::cli {

namespace {

constexpr std::uint32_t kMaxGroups = 255;  // the table holds at most 255 groups

// The options of UnitCommandLine, as lines that go on with a usage line.
constexpr char kUnitUsage[] = " [--serial SERIAL] [--comm-library PATH]";
constexpr char kTraceUsage[] = " [--timeout SECONDS] [--quiet | --verbose]";
constexpr char kShowTraceUsage[] = " [--timeout SECONDS] [--quiet | --verbose] [--json]";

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
        io.err << "vonnet-cli base-channel: " << Text(ids::kCliNoRegistrationGroup) << "\n";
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
        io.err << "vonnet-cli base-channel: "
               << Text(ids::kCliNoSuchGroup,
                       {static_cast<std::int64_t>(count), std::int64_t{group}})
               << "\n";
        return kExitFailed;
    }
    const GroupRowEntry& entry = controller.rows()[group - 1];
    if (args.channel) {
        Enter(*entry.channel, *args.channel);
    }
    if (args.band) {
        Enter(*entry.band, *args.band);
    }
    const RecordTime start = RecordTimeNow();
    const WriteOutcome outcome = controller.OnWrite();
    if (const auto& write = controller.lastWrite()) {
        unit.Keep(BaseChannelRecord(*write, RecordProgram::CommandLine, start, RecordTimeNow()));
    }
    switch (outcome) {
        case WriteOutcome::Written:
            return kExitOk;
        case WriteOutcome::NothingModified:
            unit.terminal().Notice(
                Text(ids::kCliNothingToWrite,
                     {std::int64_t{group}, std::int64_t{entry.channel->IntValue()},
                      std::int64_t{entry.band->IntValue()}}));
            return kExitFailed;
        case WriteOutcome::Declined:
            if (const auto stopped = unit.ReportStop(NotDone::Written)) {
                return *stopped;
            }
            unit.terminal().Notice(Text(ids::kNothingWritten));
            return kExitFailed;
        case WriteOutcome::OtherUnit:
            // A wait cut short finds no unit, which the dialog reports as another.
            return unit.ReportStop(NotDone::Written).value_or(kExitFailed);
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
        return read == ReadOutcome::NoUnit ? unit->ReportStop(NotDone::Read).value_or(kExitFailed)
                                           : kExitFailed;
    }
    return show ? Show(controller, args.json, io) : Set(controller, args, *unit, io);
}

}  // namespace

AddedCommand AddBaseChannelCommand(CLI::App& program) {
    auto args = std::make_shared<BaseChannelArguments>();
    const std::string notes = Text(ids::kCliBaseChannelNotes);
    CLI::App* command = program.add_subcommand("base-channel", Text(ids::kCliBaseChannelSummary));
    SetUsage(*command, {std::string("show") + kUnitUsage, kShowTraceUsage,
                        "set --group N [--channel C] [--band B] [--yes]", kUnitUsage, kTraceUsage});
    command->require_subcommand(0, 1);
    command->footer(notes);

    CLI::App* show = command->add_subcommand("show", Text(ids::kCliBaseChannelShowSummary));
    SetUsage(*show, {std::string(kUnitUsage).substr(1), kShowTraceUsage});
    show->add_flag("--json", args->json, Text(ids::kCliBaseChannelShowJson));
    AddUnitOptions(*show, args->unit);
    show->footer(notes);

    CLI::App* set = command->add_subcommand(
        "set", Text(ids::kCliBaseChannelSetSummary,
                    {std::int64_t{kMaxFrequencyChannel}, std::int64_t{kMaxGroupBand}}));
    SetUsage(*set, {"--group N [--channel C] [--band B] [--yes]", kUnitUsage, kTraceUsage});
    set->add_option("--group", args->group, Text(ids::kCliGroupOption, {std::int64_t{kMaxGroups}}))
        ->option_text("N")
        ->type_name("NUMBER")
        ->required()
        ->check(WholeNumberIn(1, kMaxGroups));
    set->add_option("--channel", args->channel,
                    Text(ids::kCliChannelOption, {std::int64_t{kMaxFrequencyChannel}}))
        ->option_text("C")
        ->type_name("NUMBER")
        ->check(WholeNumberIn(0, kMaxFrequencyChannel));
    set->add_option("--band", args->band, Text(ids::kCliBandOption, {std::int64_t{kMaxGroupBand}}))
        ->option_text("B")
        ->type_name("NUMBER")
        ->check(WholeNumberIn(0, kMaxGroupBand));
    set->add_flag("-y,--yes", args->yes, Text(ids::kCliSetYes));
    AddUnitOptions(*set, args->unit);
    set->footer(notes);

    // Checked once the whole line is parsed, so that an unexpected argument is named first.
    set->callback([args] {
        if (!args->channel && !args->band) {
            throw CommandLineRefusal(Text(ids::kCliSetNeedsAValue));
        }
    });
    command->callback([command] {
        if (command->get_subcommands().empty()) {
            throw CommandLineRefusal(Text(ids::kCliShowOrSet));
        }
    });
    return {command, [args, show](const CommandIo& io) {
                return RunBaseChannel(*args, show->parsed(), io);
            }};
}

}  // namespace vonnet::cli
