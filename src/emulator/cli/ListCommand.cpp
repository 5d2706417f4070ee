// vonnet-emu list: the plugged units, one a line.
#include "core/base/Format.h"
#include "emulator/cli/CommandLine.h"
#include "emulator/cli/EmuCli.h"

namespace vonnet::emu::cli {

int RunList(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandLine line(args);
    std::string socket;
    if (!line.TakeSocket(socket) || !line.NoOptionsLeft()) {
        return UsageError("list", line.error(), err);
    }
    if (!line.rest().empty()) {
        return UsageError("list", "unexpected argument '" + line.rest().front() + "'", err);
    }
    ControlClient client(socket);
    std::vector<wire::UnitEntry> units;
    const ControlOutcome outcome = client.List(units);
    if (!outcome.ok()) {
        return Report(outcome, err);
    }
    for (const wire::UnitEntry& unit : units) {
        out << FormatText("%08X %s", {unit.serial, unit.model})
            << (unit.linkOpen ? " link-open" : "") << '\n';
    }
    return kExitOk;
}

}  // namespace vonnet::emu::cli
