#include "emulator/cli/EmuCli.h"

#include <string_view>

#include "emulator/cli/CommandLine.h"
#include "emulator/unit/EmulatedUnit.h"

#ifndef VONNET_VERSION
#define VONNET_VERSION "0"
#endif

namespace vonnet::emu::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: vonnet-emu COMMAND [ARGS] [--socket PATH]\n"
    "       vonnet-emu --help | --version\n"
    "\n"
    "Emulated base units for Vonnet, held by a daemon that the emulator's USB library\n"
    "(libvonnet-emu-comm.so) talks to.\n"
    "\n"
    "Commands:\n"
    "  serve                    run the daemon in the foreground until Ctrl-C, SIGTERM or\n"
    "                           'vonnet-emu stop'\n"
    "  plug MODEL [--serial HEX] [OPTIONS]\n"
    "                           plug in a unit and print its serial number\n"
    "  unplug SERIAL            pull a unit out\n"
    "  list                     the plugged units: serial, model, an open link\n"
    "  dump SERIAL [--json] [--show-secrets]\n"
    "                           what a unit holds (passwords and keys masked unless asked)\n"
    "  fault SERIAL KIND [ARGS] make a unit misbehave ('vonnet-emu fault --help')\n"
    "  trace [--follow]         the recent frames the units took and gave; --follow keeps\n"
    "                           printing new ones until interrupted\n"
    "  stop                     stop the daemon\n"
    "\n"
    "MODEL is one of LX-900NW, LX-900AW, LX-900DC, LX-900MBS, LX-900C, LX-900GSM. Without\n"
    "--serial a unit gets a serial number of its model's device type. SERIAL is written in\n"
    "hexadecimal, as plug and list print it.\n"
    "\n"
    "The socket is PATH when --socket is given, else $VONNET_EMULATOR_SOCKET, else\n"
    "$XDG_RUNTIME_DIR/vonnet-emu/socket (/tmp/vonnet-emu-UID/socket without it).\n"
    "\n"
    "To use the units, point a program at the library by its full path:\n"
    "  VONNET_COMM_LIBRARY=PREFIX/lib/vonnet/libvonnet-emu-comm.so vonnet-cli copy FILE\n"
    "(PREFIX is the folder above this program's: /usr for /usr/bin/vonnet-emu; in a build\n"
    "tree the library is beside the program). Results go to standard output, messages and\n"
    "errors to standard error.\n"
    "\n"
    "Exit status: 0 success, 1 the command failed (no daemon, no such unit, serial in use,\n"
    "the socket's folder refused), 2 wrong command line.\n"
    "Output that cannot be written whole (a full disk) also gives 1, with a message; a reader\n"
    "that went away (a closed pipe) gives 141, without one.\n";

}  // namespace

int RunEmu(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& command = args.front();
    const auto rest = args.subspan(1);
    if (command == "--help" || command == "-h" || command == "help") {
        const std::string options = PlugOptionsHelp();
        out << kUsage << '\n' << options << (options.ends_with('\n') ? "" : "\n");
        return kExitOk;
    }
    if (command == "--version" || command == "version") {
        out << "vonnet-emu " << VONNET_VERSION << '\n';
        return kExitOk;
    }
    using Command = int (*)(std::span<const std::string>, std::ostream&, std::ostream&);
    struct Entry {
        std::string_view name;
        Command run;
    };
    static constexpr Entry kCommands[] = {
        {"serve", RunServe}, {"plug", RunPlug},   {"unplug", RunUnplug}, {"list", RunList},
        {"dump", RunDump},   {"fault", RunFault}, {"trace", RunTrace},   {"stop", RunStop},
    };
    for (const Entry& entry : kCommands) {
        if (command != entry.name) {
            continue;
        }
        // fault and plug have help of their own.
        if (entry.name != "fault" && entry.name != "plug" && WantsHelp(rest)) {
            out << kUsage;
            return kExitOk;
        }
        return entry.run(rest, out, err);
    }
    err << "vonnet-emu: unknown command '" << command << "'\n\n" << kUsage;
    return kExitUsage;
}

}  // namespace vonnet::emu::cli
