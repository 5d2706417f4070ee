// vonnet-emu fault: making a unit misbehave.
#include <memory>

#include "emulator/cli/Commands.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu::cli {

namespace {

struct FaultLine {
    std::string socket;
    std::string serial;
    std::string kind;
    std::vector<std::string> args;
};

}  // namespace

Command AddFault(CLI::App& program, Streams io) {
    auto line = std::make_shared<FaultLine>();
    CLI::App& command = AddCommand(program, "fault",
                                   "Makes a unit misbehave as the program would see a faulty "
                                   "unit or cable do.");
    command.add_option("SERIAL", line->serial, "the unit's serial number (hexadecimal)")
        ->required()
        ->check(SerialCheck());
    // The unit judges KIND and ARGS: the daemon's answer names what it refuses.
    command.add_option("KIND", line->kind, "the fault (below)")->required();
    command.add_option("ARGS", line->args, "its arguments");
    command.footer(FaultHelp());
    AddSocketOption(command, line->socket);
    return {&command,
            [line, io] {
                std::vector<std::string> fault{line->kind};
                fault.insert(fault.end(), line->args.begin(), line->args.end());
                ControlClient client(SocketPath(line->socket));
                return Report(client.Fault(*ParseSerial(line->serial), fault), io.err);
            },
            "give SERIAL and KIND ('vonnet-emu fault --help')"};
}

}  // namespace vonnet::emu::cli
