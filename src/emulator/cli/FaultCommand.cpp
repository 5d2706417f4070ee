// vonnet-emu fault: making a unit misbehave.
#include "emulator/cli/CommandLine.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu::cli {

int RunFault(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandLine line(args);
    std::string socket;
    if (!line.TakeSocket(socket)) {
        return UsageError("fault", line.error(), err);
    }
    // Help only in the place of SERIAL or KIND: later words belong to the fault.
    const auto& rest = line.rest();
    if ((!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) ||
        (rest.size() >= 2 && (rest[1] == "--help" || rest[1] == "-h"))) {
        out << "Usage: vonnet-emu fault SERIAL KIND [ARGS] [--socket PATH]\n\n" << FaultHelp();
        return kExitOk;
    }
    if (rest.size() < 2) {
        return UsageError("fault", "give SERIAL and KIND ('vonnet-emu fault --help')", err);
    }
    const std::optional<std::uint32_t> serial = ParseSerial(rest[0]);
    if (!serial) {
        return UsageError("fault", "'" + rest[0] + "' is not a serial number", err);
    }
    const std::vector<std::string> fault(rest.begin() + 1, rest.end());
    ControlClient client(socket);
    return Report(client.Fault(*serial, fault), err);
}

}  // namespace vonnet::emu::cli
