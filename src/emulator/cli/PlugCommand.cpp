// vonnet-emu plug: a unit in.
#include <memory>

#include "core/base/Format.h"
#include "emulator/cli/AfterOption.h"
#include "emulator/cli/Commands.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu::cli {

namespace {

struct PlugLine {
    std::string socket;
    std::string model;
    std::string serial;
    std::string after;
    bool needsSave = false;
    bool noEncd = false;
    bool noEvt0 = false;
    // Every occurrence, so that the unit's own parser refuses a second one.
    std::vector<std::string> apnBusy;
    std::vector<std::string> remote;

    // The unit options as the unit's parser (here and in the daemon) reads them.
    std::vector<std::string> UnitWords() const {
        std::vector<std::string> words;
        if (needsSave) {
            words.emplace_back("--needs-save");
        }
        if (noEncd) {
            words.emplace_back("--no-encd");
        }
        if (noEvt0) {
            words.emplace_back("--no-evt0");
        }
        for (const std::string& answers : apnBusy) {
            words.push_back("--apn-busy=" + answers);
        }
        for (const std::string& unit : remote) {
            words.push_back("--remote=" + unit);
        }
        return words;
    }
};

// The unit options are the unit module's: its help text describes them, below the
// command's own options, so the parser lists them nowhere else.
void AddUnitOptions(CLI::App& command, PlugLine& line) {
    command.add_flag("--needs-save", line.needsSave)->group("");
    command.add_flag("--no-encd", line.noEncd)->group("");
    command.add_flag("--no-evt0", line.noEvt0)->group("");
    AddValueOption(command, "--apn-busy", line.apnBusy)->group("");
    AddValueOption(command, "--remote", line.remote)->group("");
}

}  // namespace

Command AddPlug(CLI::App& program, Streams io) {
    auto line = std::make_shared<PlugLine>();
    CLI::App& command = AddCommand(program, "plug",
                                   "Plugs in an emulated unit of MODEL (LX-900NW, LX-900AW, "
                                   "LX-900DC, LX-900MBS, LX-900C,\nLX-900GSM) and prints its "
                                   "serial number. Without --serial the unit gets one of its\n"
                                   "model's device type that no plugged unit has. With --after "
                                   "the daemon plugs it in\nlater: the serial number is printed "
                                   "at once and kept for the unit, which is not\nlisted until "
                                   "then. Plugs and unplugs still waiting when the daemon stops "
                                   "are\ncancelled.");
    command.add_option("MODEL", line->model, "the unit's model")
        ->required()
        ->check(CLI::Validator(
            [](const std::string& model) -> std::string {
                if (!ParseModel(model)) {
                    throw UsageProblem("unknown model '" + model + "'");
                }
                return {};
            },
            ""));
    AddValueOption(command, "--serial", line->serial, "the unit's serial number")
        ->type_name("HEX")
        ->check(SerialCheck(" (1 to 8 hexadecimal digits, not 0)"));
    AddAfterOption(command, line->after,
                   "plug it in DURATION from now (500ms, 1.5s, 2m; at most 1h;\n"
                   "0: at once)");
    AddUnitOptions(command, *line);
    command.footer(PlugOptionsHelp());
    AddSocketOption(command, line->socket);
    return {&command,
            [line, io] {
                const std::vector<std::string> options = line->UnitWords();
                UnitOptions parsed;
                if (const std::string error = ParseUnitOptions(options, parsed); !error.empty()) {
                    return UsageError("plug", error, io.err);
                }
                std::optional<std::uint32_t> serial;
                if (!line->serial.empty()) {
                    serial = ParseSerial(line->serial);
                }
                ControlClient client(SocketPath(line->socket));
                std::uint32_t plugged = 0;
                const ControlOutcome outcome =
                    client.Plug(line->model, serial, options, plugged, AfterOf(line->after));
                if (!outcome.ok()) {
                    return Report(outcome, io.err);
                }
                io.out << FormatText("%08X", {plugged}) << '\n';
                return kExitOk;
            },
            "which model? (LX-900NW, LX-900AW, LX-900DC, ...)"};
}

}  // namespace vonnet::emu::cli
