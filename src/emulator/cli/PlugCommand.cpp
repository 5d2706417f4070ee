// vonnet-emu plug: a unit in.
#include "core/base/Format.h"
#include "emulator/cli/CommandLine.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu::cli {

namespace {

constexpr std::string_view kPlugUsage =
    "Usage: vonnet-emu plug MODEL [--serial HEX] [OPTIONS] [--socket PATH]\n"
    "\n"
    "Plugs in an emulated unit of MODEL (LX-900NW, LX-900AW, LX-900DC, LX-900MBS, LX-900C,\n"
    "LX-900GSM) and prints its serial number. Without --serial the unit gets one of its\n"
    "model's device type that no plugged unit has.\n"
    "\n";

}  // namespace

int RunPlug(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        const std::string options = PlugOptionsHelp();
        out << kPlugUsage << options << (options.ends_with('\n') ? "" : "\n");
        return kExitOk;
    }
    CommandLine line(args);
    std::string socket;
    std::optional<std::string> serialText;
    if (!line.TakeSocket(socket) || !line.TakeOption("serial", serialText)) {
        return UsageError("plug", line.error(), err);
    }
    if (line.rest().empty()) {
        return UsageError("plug", "which model? (LX-900NW, LX-900AW, LX-900DC, ...)", err);
    }
    const std::string model = line.rest().front();
    if (!ParseModel(model)) {
        return UsageError("plug", "unknown model '" + model + "'", err);
    }
    std::optional<std::uint32_t> serial;
    if (serialText) {
        serial = ParseSerial(*serialText);
        if (!serial) {
            return UsageError(
                "plug",
                "'" + *serialText + "' is not a serial number (1 to 8 hexadecimal digits, not 0)",
                err);
        }
    }
    const std::vector<std::string> options(line.rest().begin() + 1, line.rest().end());
    UnitOptions parsed;
    if (const std::string error = ParseUnitOptions(options, parsed); !error.empty()) {
        return UsageError("plug", error, err);
    }
    ControlClient client(socket);
    std::uint32_t plugged = 0;
    const ControlOutcome outcome = client.Plug(model, serial, options, plugged);
    if (!outcome.ok()) {
        return Report(outcome, err);
    }
    out << FormatText("%08X", {plugged}) << '\n';
    return kExitOk;
}

}  // namespace vonnet::emu::cli
