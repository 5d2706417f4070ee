// vonnet-emu stop: ending the daemon.
#include "emulator/cli/CommandLine.h"
#include "emulator/cli/EmuCli.h"

namespace vonnet::emu::cli {

int RunStop(std::span<const std::string> args, std::ostream&, std::ostream& err) {
    CommandLine line(args);
    std::string socket;
    if (!line.TakeSocket(socket) || !line.NoOptionsLeft()) {
        return UsageError("stop", line.error(), err);
    }
    if (!line.rest().empty()) {
        return UsageError("stop", "unexpected argument '" + line.rest().front() + "'", err);
    }
    ControlClient client(socket);
    return Report(client.Stop(), err);
}

}  // namespace vonnet::emu::cli
