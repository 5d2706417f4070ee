#include "Cli.h"

#include <string_view>

#include "BaseChannelCommand.h"
#include "CopyCommand.h"
#include "EncodeCommand.h"
#include "InspectCommand.h"
#include "PlanCommand.h"
#include "RemoteChannelCommand.h"
#include "ShowCommand.h"

namespace vonnet::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: vonnet-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  inspect FILE [--json]   show a settings history: model, serial, every setting, the\n"
    "                          registration table (passwords and keys masked)\n"
    "  show FILE [--json]      print the settings list of the main window for a history,\n"
    "                          row by row (groups indented)\n"
    "  encode IN OUT           write the plain history IN in the enciphered form to OUT\n"
    "  copy FILE [--yes] [--comm-library PATH]\n"
    "                          write a history into the base unit on USB: waits for the unit\n"
    "                          (Ctrl-C cancels), asks y/N unless --yes. The USB library is\n"
    "                          PATH (a relative one taken from the current folder), else\n"
    "                          $VONNET_COMM_LIBRARY (a full path), else libVxLX900Comm.so\n"
    "                          beside the program\n"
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
    "Exit status: 0 success, 1 the command failed, 2 wrong command line, 130 a wait or a\n"
    "question cancelled with Ctrl-C.\n";

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& command = args.front();
    const auto rest = args.subspan(1);
    if (command == "--help" || command == "-h" || command == "help") {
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
        return RunCopy(rest, out, err);
    }
    if (command == "base-channel") {
        return RunBaseChannel(rest, out, err);
    }
    if (command == "remote-channel") {
        return RunRemoteChannel(rest, out, err);
    }
    if (command == "plan") {
        return RunPlan(rest, out, err);
    }
    err << "vonnet-cli: unknown command '" << command << "'\n\n" << kUsage;
    return kExitUsage;
}

}  // namespace vonnet::cli
