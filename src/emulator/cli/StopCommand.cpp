// vonnet-emu stop: ending the daemon.
#include <memory>

#include "emulator/cli/Commands.h"

namespace vonnet::emu::cli {

Command AddStop(CLI::App& program, Streams io) {
    auto socket = std::make_shared<std::string>();
    CLI::App& command =
        AddCommand(program, "stop", "Stops the daemon and returns once its socket is gone.");
    AddSocketOption(command, *socket);
    return {&command,
            [socket, io] {
                ControlClient client(SocketPath(*socket));
                return Report(client.Stop(), io.err);
            },
            {}};
}

}  // namespace vonnet::emu::cli
