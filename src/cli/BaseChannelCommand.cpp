#include "cli/BaseChannelCommand.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/Cli.h"
#include "cli/CopyCommand.h"
#include "cli/RadioTerminal.h"
#include "core/radio/BaseChannelController.h"
#include "core/registration/RegGroup.h"

namespace vonnet::cli {

namespace {

constexpr std::string_view kCommand = "base-channel";

constexpr char kUsage[] =
    "Usage: vonnet-cli base-channel show [--comm-library PATH]\n"
    "       vonnet-cli base-channel set --group N [--channel C] [--band B] [--yes]\n"
    "                                   [--comm-library PATH]\n";

constexpr char kHelp[] =
    "Usage: vonnet-cli base-channel show [--comm-library PATH]\n"
    "       vonnet-cli base-channel set --group N [--channel C] [--band B] [--yes]\n"
    "                                   [--comm-library PATH]\n"
    "\n"
    "The frequency channel and BAND of the registration groups of the base unit on USB.\n"
    "Both wait until a supported base unit is connected (Ctrl-C cancels the wait and exits\n"
    "with 130) and read its registration table.\n"
    "\n"
    "  show   one line per group, fields separated by tabs: the group's index (from 1),\n"
    "         its name, its channel and its BAND\n"
    "  set    changes group N: the channel (0 to 25) and the BAND (0 to 7); a value outside\n"
    "         is clamped to the range, as the dialog's rows clamp what is typed. Asks y/N\n"
    "         unless --yes, waits for the unit again and writes the table back, but only\n"
    "         to the unit the table belongs to\n"
    "\n"
    "  --comm-library PATH   the USB communication library to load; a relative PATH is\n"
    "                        taken from the current folder. Without it, $VONNET_COMM_LIBRARY\n"
    "                        (a full path), else libVxLX900Comm.so beside the program\n"
    "                        (or, installed, in PREFIX/lib/vonnet; PREFIX is the folder\n"
    "                        above the program's)\n"
    "\n"
    "Exit status: 0 the table was read (show) or written (set), 1 it was not (the message\n"
    "says why; set also when the values asked for are those the group has), 2 wrong\n"
    "command line, 130 cancelled with Ctrl-C.\n";

struct Options {
    bool show = false;
    bool yes = false;
    std::optional<std::string> library;
    std::optional<unsigned> group;
    std::optional<std::string> channel;
    std::optional<std::string> band;
};

// An optional minus sign and 1 to 10 digits: a number the rows can take as typed text.
bool IsIntegerText(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 10) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// 1 to 255: the table holds at most 255 groups.
std::optional<unsigned> GroupIndex(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 255) {
        return std::nullopt;
    }
    return value;
}

// The option's value, for "--name VALUE" and "--name=VALUE"; none when args[i] is not it.
std::optional<std::string> ValueOf(std::span<const std::string> args, std::size_t& i,
                                   std::string_view name, bool& missing) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) {
            missing = true;
            return std::string();
        }
        return args[++i];
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

// An error text for the command line, or empty.
std::string Parse(std::span<const std::string> args, Options& options) {
    if (args.empty() || (args[0] != "show" && args[0] != "set")) {
        return "give show or set";
    }
    options.show = args[0] == "show";
    for (std::size_t i = 1; i < args.size(); ++i) {
        bool missing = false;
        if (TakeCommLibraryOption(args, i, options.library, missing)) {
            if (missing || options.library->empty()) {
                return "--comm-library needs a PATH";
            }
        } else if (options.show) {
            return "unknown argument '" + args[i] + "'";
        } else if (args[i] == "--yes" || args[i] == "-y") {
            options.yes = true;
        } else if (const auto group = ValueOf(args, i, "--group", missing)) {
            options.group = GroupIndex(*group);
            if (!options.group) {
                return "--group needs a group index from 1 to 255";
            }
        } else if (const auto channel = ValueOf(args, i, "--channel", missing)) {
            if (missing || !IsIntegerText(*channel)) {
                return "--channel needs a number";
            }
            options.channel = channel;
        } else if (const auto band = ValueOf(args, i, "--band", missing)) {
            if (missing || !IsIntegerText(*band)) {
                return "--band needs a number";
            }
            options.band = band;
        } else {
            return "unknown argument '" + args[i] + "'";
        }
    }
    if (!options.show && !options.group) {
        return "set needs --group N";
    }
    if (!options.show && !options.channel && !options.band) {
        return "set needs --channel C or --band B";
    }
    return {};
}

int ReadFailed(ReadOutcome outcome, const RadioTerminal& terminal, std::ostream& err) {
    if (outcome == ReadOutcome::NoUnit) {
        err << "vonnet-cli base-channel: cancelled; nothing was read\n";
        return terminal.interrupted() ? kExitInterrupted : kExitFailed;
    }
    return kExitFailed;
}

// Types the value into the row as the dialog's edit box would, and says so when the row
// took another value than the one asked for.
void Enter(PUPGPNumber& row, const std::string& typed, const char* what, std::ostream& err) {
    EnterRowText(row, typed);
    std::int64_t asked = 0;
    std::from_chars(typed.data(), typed.data() + typed.size(), asked);
    if (row.IntValue() != asked) {
        err << "vonnet-cli base-channel: " << what << " " << typed << " is outside "
            << row.minimum() << " to " << row.maximum() << "; " << row.IntValue() << " is used\n";
    }
}

int Show(const BaseChannelController& controller, std::ostream& out, std::ostream& err) {
    const std::vector<RegGroup>& groups = controller.table().groups();
    if (groups.empty()) {
        err << "vonnet-cli base-channel: the unit's table holds no registration group\n";
    }
    for (std::size_t i = 0; i < groups.size() && i < controller.rows().size(); ++i) {
        const GroupRowEntry& entry = controller.rows()[i];
        out << i + 1 << '\t' << GroupName(groups[i]) << '\t' << entry.channel->IntValue() << '\t'
            << entry.band->IntValue() << '\n';
    }
    return kExitOk;
}

int Set(BaseChannelController& controller, const Options& options, const RadioTerminal& terminal,
        std::ostream& out, std::ostream& err) {
    const std::size_t count = controller.rows().size();
    if (*options.group > count) {
        err << "vonnet-cli base-channel: the unit's table has " << count
            << " registration group(s); there is no group " << *options.group << "\n";
        return kExitFailed;
    }
    const GroupRowEntry& entry = controller.rows()[*options.group - 1];
    if (options.channel) {
        Enter(*entry.channel, *options.channel, "channel", err);
    }
    if (options.band) {
        Enter(*entry.band, *options.band, "BAND", err);
    }
    switch (controller.OnWrite()) {
        case WriteOutcome::Written:
            return kExitOk;
        case WriteOutcome::NothingModified:
            out << "Nothing to write: group " << *options.group << " has channel "
                << entry.channel->IntValue() << " and BAND " << entry.band->IntValue()
                << " already.\n";
            return kExitFailed;
        case WriteOutcome::Declined:
            if (terminal.interrupted()) {
                err << "vonnet-cli base-channel: cancelled; nothing was written\n";
                return kExitInterrupted;
            }
            out << "Nothing was written.\n";
            return kExitFailed;
        case WriteOutcome::OtherUnit:
            // A wait cut short by Ctrl-C finds no unit, which the dialog reports as another.
            return terminal.interrupted() ? kExitInterrupted : kExitFailed;
        case WriteOutcome::Failed:
            break;
    }
    return kExitFailed;
}

}  // namespace

int RunBaseChannel(std::span<const std::string> args, const ProgramEnvironment& environment,
                   std::ostream& out, std::ostream& err, std::istream& in) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return kExitOk;
        }
    }
    Options options;
    if (const std::string error = Parse(args, options); !error.empty()) {
        err << "vonnet-cli base-channel: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    const std::unique_ptr<CommLibrary> library =
        LoadRadioLibrary(kCommand, options.library, environment, err);
    if (!library) {
        return kExitFailed;
    }
    RadioTerminal terminal(*library, SystemClock(), in, out, err, options.yes);
    TerminalBaseChannelUi ui(terminal);
    BaseChannelController controller(ui, *library);
    if (const ReadOutcome read = controller.OnRead(); read != ReadOutcome::Read) {
        return ReadFailed(read, terminal, err);
    }
    return options.show ? Show(controller, out, err) : Set(controller, options, terminal, out, err);
}

}  // namespace vonnet::cli
