// vonnet-emu dump: what one unit holds.
#include <memory>

#include "emulator/cli/Commands.h"
#include "emulator/cli/EmuCli.h"

namespace vonnet::emu::cli {

namespace {

struct DumpLine {
    std::string socket;
    std::string serial;
    bool json = false;
    bool showSecrets = false;
};

}  // namespace

Command AddDump(CLI::App& program, Streams io) {
    auto line = std::make_shared<DumpLine>();
    CLI::App& command = AddCommand(program, "dump",
                                   "What a unit holds: its settings, settings area and "
                                   "registration table, the\nremote unit in optical contact, "
                                   "the requests it answered and its faults.\nPasswords and keys "
                                   "are masked unless --show-secrets.");
    command.add_option("SERIAL", line->serial, "the unit's serial number (hexadecimal)")
        ->required()
        ->check(SerialCheck());
    command.add_flag("--json", line->json, "one JSON object instead (see cli-json.md)");
    command.add_flag("--show-secrets", line->showSecrets, "the real values of passwords and keys");
    AddSocketOption(command, line->socket);
    return {&command,
            [line, io] {
                ControlClient client(SocketPath(line->socket));
                std::string text;
                const ControlOutcome outcome =
                    client.Dump(*ParseSerial(line->serial), line->json, line->showSecrets, text);
                if (!outcome.ok()) {
                    return Report(outcome, io.err);
                }
                io.out << text;
                if (!text.empty() && text.back() != '\n') {
                    io.out << '\n';
                }
                return kExitOk;
            },
            "give one SERIAL"};
}

}  // namespace vonnet::emu::cli
