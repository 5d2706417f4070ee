// vonnet-emu unplug: a unit out.
#include <memory>

#include "emulator/cli/Commands.h"

namespace vonnet::emu::cli {

namespace {

struct UnplugLine {
    std::string socket;
    std::string serial;
};

}  // namespace

Command AddUnplug(CLI::App& program, Streams io) {
    auto line = std::make_shared<UnplugLine>();
    CLI::App& command = AddCommand(program, "unplug",
                                   "Pulls a unit out, even with its link open: a program then "
                                   "finds it gone.");
    command.add_option("SERIAL", line->serial, "the unit's serial number (hexadecimal)")
        ->required()
        ->check(SerialCheck());
    AddSocketOption(command, line->socket);
    return {&command,
            [line, io] {
                ControlClient client(SocketPath(line->socket));
                return Report(client.Unplug(*ParseSerial(line->serial)), io.err);
            },
            "give one SERIAL"};
}

}  // namespace vonnet::emu::cli
