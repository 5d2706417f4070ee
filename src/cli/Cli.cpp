#include "Cli.h"

#include <string_view>

#include "EncodeCommand.h"
#include "InspectCommand.h"

namespace vonnet::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: vonnet-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  inspect FILE [--json]   show a settings history: model, serial, every setting, the\n"
    "                          registration table (passwords and keys masked)\n"
    "  encode IN OUT           write the plain history IN in the enciphered form to OUT\n"
    "\n"
    "Exit status: 0 success, 1 the command failed, 2 wrong command line.\n";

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
    if (command == "encode") {
        return RunEncode(rest, out, err);
    }
    err << "vonnet-cli: unknown command '" << command << "'\n\n" << kUsage;
    return kExitUsage;
}

}  // namespace vonnet::cli
