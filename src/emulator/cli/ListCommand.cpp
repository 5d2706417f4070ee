// vonnet-emu list: the plugged units, one a line or as one JSON array.
#include <memory>

#include "core/base/Format.h"
#include "core/identity/Serial.h"
#include "emulator/cli/Commands.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/unit/JsonText.h"

namespace vonnet::emu::cli {

namespace {

struct ListLine {
    std::string socket;
    bool json = false;
};

void WriteJson(const std::vector<wire::UnitEntry>& units, std::ostream& out) {
    Json list = Json::array();
    for (const wire::UnitEntry& unit : units) {
        Json entry;
        entry["serial"] = FormatSerial(unit.serial);
        entry["model"] = JsonText(unit.model);
        entry["linkOpen"] = unit.linkOpen;
        list.push_back(std::move(entry));
    }
    out << JsonLine(list);
}

}  // namespace

Command AddList(CLI::App& program, Streams io) {
    auto line = std::make_shared<ListLine>();
    CLI::App& command = AddCommand(program, "list",
                                   "The plugged units, one a line: serial, model, and link-open "
                                   "while a program\nholds the unit's link.");
    command.add_flag("--json", line->json, "one JSON array instead (see cli-json.md)");
    AddSocketOption(command, line->socket);
    return {&command,
            [line, io] {
                ControlClient client(SocketPath(line->socket));
                std::vector<wire::UnitEntry> units;
                const ControlOutcome outcome = client.List(units);
                if (!outcome.ok()) {
                    return Report(outcome, io.err);
                }
                if (line->json) {
                    WriteJson(units, io.out);
                    return kExitOk;
                }
                for (const wire::UnitEntry& unit : units) {
                    io.out << FormatText("%08X %s", {unit.serial, unit.model})
                           << (unit.linkOpen ? " link-open" : "") << '\n';
                }
                return kExitOk;
            },
            {}};
}

}  // namespace vonnet::emu::cli
