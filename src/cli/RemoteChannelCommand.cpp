#include "cli/RemoteChannelCommand.h"

#include <memory>
#include <optional>
#include <string_view>

#include "cli/Cli.h"
#include "cli/CopyCommand.h"
#include "cli/RadioTerminal.h"
#include "core/radio/RemoteChannelProcedure.h"

namespace vonnet::cli {

namespace {

constexpr std::string_view kCommand = "remote-channel";

constexpr char kUsage[] = "Usage: vonnet-cli remote-channel --channel N [--comm-library PATH]\n";

constexpr char kHelp[] =
    "Usage: vonnet-cli remote-channel --channel N [--comm-library PATH]\n"
    "\n"
    "Gives the remote unit held in optical contact with a base unit on USB the frequency\n"
    "channel N (0 to 99, one or two digits, as the dialog's field takes it). Waits until a\n"
    "supported base unit is connected (Ctrl-C cancels the wait), then tries each connected\n"
    "base unit in turn, the smallest serial number first and the LX-900DC last, until one\n"
    "succeeds: it reads the remote unit's data block and sends its identity, name and\n"
    "number back with the new channel. Each attempt prints \"成功\" or \"失敗(%d)\":\n"
    "  -1 the link to the base unit did not open, -2 the remote unit's data block could not\n"
    "  be read (nothing in optical contact, a refusal, a block too short), -3 no base unit\n"
    "  of the LX-900 family other than the DC is listed, -11 its name is longer than 8\n"
    "  bytes, -12 its number is above 250, -19 the registration was refused.\n"
    "\n"
    "  --comm-library PATH   the USB communication library to load; a relative PATH is\n"
    "                        taken from the current folder. Without it, $VONNET_COMM_LIBRARY\n"
    "                        (a full path), else libVxLX900Comm.so beside the program\n"
    "                        (or, installed, in PREFIX/lib/vonnet; PREFIX is the folder\n"
    "                        above the program's)\n"
    "\n"
    "Exit status: 0 an attempt succeeded, 1 none did (or no base unit was found), 2 wrong\n"
    "command line, 130 the wait was cancelled with Ctrl-C.\n";

// One or two digits: what the dialog's field, limited to 2 characters of digits, can hold.
bool IsChannelText(std::string_view text) {
    if (text.empty() || text.size() > 2) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

int RunRemoteChannel(std::span<const std::string> args, const ProgramEnvironment& environment,
                     std::ostream& out, std::ostream& err, std::istream& in) {
    std::optional<std::string> channel;
    std::optional<std::string> libraryOption;
    std::string error;
    for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& arg = args[i];
        bool missing = false;
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return kExitOk;
        }
        if (TakeCommLibraryOption(args, i, libraryOption, missing)) {
            if (missing || libraryOption->empty()) {
                error = "--comm-library needs a PATH";
            }
        } else if (arg == "--channel") {
            if (i + 1 < args.size()) {
                channel = args[++i];
            } else {
                error = "give --channel N";
            }
        } else if (arg.starts_with("--channel=")) {
            channel = arg.substr(10);
        } else {
            error = "unknown argument '" + arg + "'";
        }
    }
    if (error.empty() && !channel) {
        error = "give --channel N";
    } else if (error.empty() && !IsChannelText(*channel)) {
        error = "--channel takes a channel from 0 to 99, not '" + *channel + "'";
    }
    if (!error.empty()) {
        err << "vonnet-cli remote-channel: " << error << "\n" << kUsage;
        return kExitUsage;
    }

    const std::unique_ptr<CommLibrary> library =
        LoadRadioLibrary(kCommand, libraryOption, environment, err);
    if (!library) {
        return kExitFailed;
    }
    RadioTerminal terminal(*library, SystemClock(), in, out, err, false);
    TerminalRemoteChannelUi ui(terminal);
    RemoteChannelProcedure procedure(ui, *library);
    switch (procedure.Start(*channel)) {
        case RemoteChannelOutcome::Changed:
            return kExitOk;
        case RemoteChannelOutcome::NoBaseUnit:
            return terminal.interrupted() ? kExitInterrupted : kExitFailed;
        case RemoteChannelOutcome::AllFailed:
            break;
    }
    return kExitFailed;
}

}  // namespace vonnet::cli
