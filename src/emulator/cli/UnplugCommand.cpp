// vonnet-emu unplug: a unit out.
#include "emulator/cli/CommandLine.h"
#include "emulator/cli/EmuCli.h"

namespace vonnet::emu::cli {

int RunUnplug(std::span<const std::string> args, std::ostream&, std::ostream& err) {
    CommandLine line(args);
    std::string socket;
    if (!line.TakeSocket(socket) || !line.NoOptionsLeft()) {
        return UsageError("unplug", line.error(), err);
    }
    if (line.rest().size() != 1) {
        return UsageError("unplug", "give one SERIAL", err);
    }
    const std::optional<std::uint32_t> serial = ParseSerial(line.rest().front());
    if (!serial) {
        return UsageError("unplug", "'" + line.rest().front() + "' is not a serial number", err);
    }
    ControlClient client(socket);
    return Report(client.Unplug(*serial), err);
}

}  // namespace vonnet::emu::cli
