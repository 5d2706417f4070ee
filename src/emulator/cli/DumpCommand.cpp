// vonnet-emu dump: what one unit holds.
#include "emulator/cli/CommandLine.h"
#include "emulator/cli/EmuCli.h"

namespace vonnet::emu::cli {

int RunDump(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandLine line(args);
    std::string socket;
    if (!line.TakeSocket(socket)) {
        return UsageError("dump", line.error(), err);
    }
    const bool json = line.TakeFlag("json");
    const bool showSecrets = line.TakeFlag("show-secrets");
    if (!line.NoOptionsLeft()) {
        return UsageError("dump", line.error(), err);
    }
    if (line.rest().size() != 1) {
        return UsageError("dump", "give one SERIAL", err);
    }
    const std::optional<std::uint32_t> serial = ParseSerial(line.rest().front());
    if (!serial) {
        return UsageError("dump", "'" + line.rest().front() + "' is not a serial number", err);
    }
    ControlClient client(socket);
    std::string text;
    const ControlOutcome outcome = client.Dump(*serial, json, showSecrets, text);
    if (!outcome.ok()) {
        return Report(outcome, err);
    }
    out << text;
    if (!text.empty() && text.back() != '\n') {
        out << '\n';
    }
    return kExitOk;
}

}  // namespace vonnet::emu::cli
