#include "cli/Cli.h"

#include <algorithm>
#include <string_view>

#include "cli/BaseChannelCommand.h"
#include "cli/CopyCommand.h"
#include "cli/EncodeCommand.h"
#include "cli/InspectCommand.h"
#include "cli/PlanCommand.h"
#include "cli/RemoteChannelCommand.h"
#include "cli/ShowCommand.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"

#ifndef VONNET_VERSION
#define VONNET_VERSION "0"
#endif

namespace vonnet::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: vonnet-cli COMMAND [ARGS]\n"
    "       vonnet-cli --help | --version\n"
    "\n"
    "Commands:\n"
    "  inspect FILE [--json]   show a settings history: model, serial, every setting, the\n"
    "                          registration table (passwords and keys masked)\n"
    "  show FILE [--json]      print the settings list of the main window for a history,\n"
    "                          row by row (groups indented)\n"
    "  encode IN OUT [--force] write the plain history IN in the enciphered form to OUT; an\n"
    "                          existing OUT is replaced only with --force (never the input\n"
    "                          itself, a symbolic link or anything but a regular file)\n"
    "  copy FILE [--yes] [--comm-library PATH]\n"
    "                          write a history into the base unit on USB: waits for the unit\n"
    "                          (Ctrl-C cancels), asks y/N unless --yes. The USB library is\n"
    "                          PATH (a relative one taken from the current folder), else\n"
    "                          $VONNET_COMM_LIBRARY (a full path), else libVxLX900Comm.so\n"
    "                          beside the program or in PREFIX/lib/vonnet (see Files)\n"
    "  plan FILE --model MODEL [--json]\n"
    "                          a dry run: every command a copy into a MODEL (LX-900NW,\n"
    "                          LX-900AW, LX-900DC, LX-900MBS) would send, the registration\n"
    "                          table after fitting and what fitting leaves out; sends nothing\n"
    "  base-channel show [--comm-library PATH]\n"
    "  base-channel set --group N [--channel C] [--band B] [--yes] [--comm-library PATH]\n"
    "                          list, or change, the frequency channel and BAND of the\n"
    "                          registration groups of the base unit on USB\n"
    "  remote-channel --channel N [--comm-library PATH]\n"
    "                          give the remote unit in optical contact with a base unit on\n"
    "                          USB the frequency channel N\n"
    "\n"
    "COMMAND --help explains one command. The --json output is described in cli-json.md\n"
    "(PREFIX/share/doc/vonnet). Results go to standard output, messages and errors to\n"
    "standard error.\n"
    "\n"
    "Files: the language module vonnet.lang and the help file vonnet.chm are taken from\n"
    "beside the program, else from PREFIX/share/vonnet; the libraries libVxCryptFunc.so and\n"
    "libVxLX900Comm.so from beside the program, else from PREFIX/lib/vonnet (PREFIX is the\n"
    "folder above the program's, /usr for /usr/bin/vonnet-cli).\n"
    "\n"
    "Exit status: 0 success, 1 the command failed, 2 wrong command line, 130 a wait or a\n"
    "question cancelled with Ctrl-C.\n"
    "Output that cannot be written whole (a full disk) also gives 1, with a message; a reader\n"
    "that went away (a closed pipe) gives 141, without one.\n";

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

bool AsksForHelp(std::span<const std::string> args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return IsHelp(a); });
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return RunCli(args, ReadProgramEnvironment(), out, err);
}

int RunCli(std::span<const std::string> args, const ProgramEnvironment& environment,
           std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& command = args.front();
    const auto rest = args.subspan(1);
    if (IsHelp(command) || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "--version" || command == "version") {
        out << VersionText() << "\n";
        return kExitOk;
    }
    // copy, base-channel and remote-channel answer --help themselves.
    const bool overviewHelp =
        command == "inspect" || command == "show" || command == "encode" || command == "plan";
    if (overviewHelp && AsksForHelp(rest)) {
        out << kUsage;
        return kExitOk;
    }
    if (command == "inspect") {
        return RunInspect(rest, out, err);
    }
    if (command == "show") {
        return RunShow(rest, out, err);
    }
    if (command == "encode") {
        return RunEncode(rest, out, err);
    }
    if (command == "copy") {
        return RunCopy(rest, environment, out, err);
    }
    if (command == "base-channel") {
        return RunBaseChannel(rest, environment, out, err);
    }
    if (command == "remote-channel") {
        return RunRemoteChannel(rest, environment, out, err);
    }
    if (command == "plan") {
        return RunPlan(rest, out, err);
    }
    err << "vonnet-cli: unknown command '" << command << "'\n\n" << kUsage;
    return kExitUsage;
}

std::string VersionText() {
    // From the built-in table, so that a language module cannot change what is reported.
    return std::string("vonnet-cli ") + VONNET_VERSION + " (" + LoadBuiltInString(ids::kAppName) +
           " " + LoadBuiltInString(ids::kVersion) + ")";
}

}  // namespace vonnet::cli
