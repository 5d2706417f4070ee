#include "emulator/cli/HelpFormat.h"

#include <string_view>

#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu::cli {

namespace {

constexpr std::string_view kOverview =
    "Usage: vonnet-emu COMMAND [ARGS] [--socket PATH]\n"
    "       vonnet-emu COMMAND --help | vonnet-emu --help | --version\n"
    "\n"
    "Emulated base units for Vonnet, held by a daemon that the emulator's USB library\n"
    "(libvonnet-emu-comm.so) talks to.\n"
    "\n"
    "Commands:\n"
    "  serve                    run the daemon in the foreground until Ctrl-C, SIGTERM or\n"
    "                           'vonnet-emu stop'\n"
    "  plug MODEL [--serial HEX] [--after DURATION] [OPTIONS]\n"
    "                           plug in a unit, now or DURATION later, and print its serial\n"
    "                           number\n"
    "  unplug SERIAL [--after DURATION]\n"
    "                           pull a unit out, now or DURATION later\n"
    "  list [--json]            the plugged units: serial, model, an open link\n"
    "  dump SERIAL [--json] [--show-secrets]\n"
    "                           what a unit holds (passwords and keys masked unless asked)\n"
    "  fault SERIAL KIND [ARGS] make a unit misbehave ('vonnet-emu fault --help')\n"
    "  trace [--follow] [--json]\n"
    "                           the recent frames the units took and gave; --follow keeps\n"
    "                           printing new ones until interrupted\n"
    "  stop                     stop the daemon\n"
    "  help [COMMAND]           this overview, or the usage of COMMAND\n"
    "  version                  the program's version, as --version prints it\n"
    "\n"
    "MODEL is one of LX-900NW, LX-900AW, LX-900DC, LX-900MBS, LX-900C, LX-900GSM. Without\n"
    "--serial a unit gets a serial number of its model's device type. SERIAL is written in\n"
    "hexadecimal, as plug and list print it. DURATION is a number and ms, s, m or h (500ms,\n"
    "1.5s, 2m; at most 1h), or 0; plugs and unplugs still waiting when the daemon stops are\n"
    "cancelled. '--' ends the options: the words after it are arguments.\n"
    "\n"
    "The socket is PATH when --socket is given, else $VONNET_EMULATOR_SOCKET, else\n"
    "$XDG_RUNTIME_DIR/vonnet-emu/socket (/tmp/vonnet-emu-UID/socket without it).\n"
    "\n"
    "To use the units, point a program at the library by its full path:\n"
    "  VONNET_COMM_LIBRARY=PREFIX/lib/vonnet/libvonnet-emu-comm.so vonnet-cli copy FILE\n"
    "(PREFIX is the folder above this program's: /usr for /usr/bin/vonnet-emu; in a build\n"
    "tree the library is beside the program). Results go to standard output, notices and\n"
    "errors to standard error. The --json output is described in cli-json.md\n"
    "(PREFIX/share/doc/vonnet).\n"
    "\n"
    "Exit status: 0 success, 1 the command failed (no daemon, no such unit, serial in use,\n"
    "the socket's folder refused), 2 wrong command line.\n"
    "Output that cannot be written whole (a full disk) also gives 1, with a message; a reader\n"
    "that went away (a closed pipe) gives 141, without one.\n";

}  // namespace

std::string Overview() {
    const std::string options = PlugOptionsHelp();
    return std::string(kOverview) + '\n' + options + (options.ends_with('\n') ? "" : "\n");
}

HelpFormatter::HelpFormatter() {
    column_width(26);
    label("Positionals", "Arguments");
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
    if (mode == CLI::AppFormatMode::Sub) {
        return make_expanded(app);
    }
    std::string text = make_usage(app, std::move(name));
    if (!app->get_description().empty()) {
        text += '\n' + app->get_description() + '\n';
    }
    text += make_positionals(app);
    text += make_groups(app, mode);
    // The groups may end with a blank line of their own; one separates the footer.
    while (text.ends_with("\n\n")) {
        text.pop_back();
    }
    if (const std::string footer = app->get_footer(); !footer.empty()) {
        text += '\n' + footer + (footer.ends_with('\n') ? "" : "\n");
    }
    return text;
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
    if (option->get_positional() || option->get_type_size() == 0) {
        return {};
    }
    return " " + option->get_type_name();
}

}  // namespace vonnet::emu::cli
