// vonnet-emu unplug: a unit out, now or later.
#include <memory>

#include "core/base/Format.h"
#include "emulator/cli/AfterOption.h"
#include "emulator/cli/Commands.h"
#include "emulator/cli/EmuCli.h"

namespace vonnet::emu::cli {

namespace {

struct UnplugLine {
    std::string socket;
    std::string serial;
    std::string after;
};

}  // namespace

Command AddUnplug(CLI::App& program, Streams io) {
    auto line = std::make_shared<UnplugLine>();
    CLI::App& command = AddCommand(program, "unplug",
                                   "Pulls a unit out, even with its link open: a program then "
                                   "finds it gone. With --after\nthe daemon pulls it out later, "
                                   "and this says when; a unit still waiting to be\nplugged is "
                                   "pulled out once it is. A unit gone by then, or plugged again, "
                                   "is left as\nit is.");
    command.add_option("SERIAL", line->serial, "the unit's serial number (hexadecimal)")
        ->required()
        ->check(SerialCheck());
    AddAfterOption(command, line->after,
                   "pull it out DURATION from now (500ms, 1.5s, 2m; at most 1h;\n"
                   "0: at once)");
    AddSocketOption(command, line->socket);
    return {&command,
            [line, io] {
                const std::uint32_t serial = *ParseSerial(line->serial);
                const std::chrono::milliseconds after = AfterOf(line->after);
                ControlClient client(SocketPath(line->socket));
                const ControlOutcome outcome = client.Unplug(serial, after);
                if (outcome.ok() && after.count() > 0) {
                    io.out << FormatText("%08X will be unplugged in %u ms",
                                         {serial, static_cast<std::int64_t>(after.count())})
                           << '\n';
                }
                return Report(outcome, io.err);
            },
            "give one SERIAL"};
}

}  // namespace vonnet::emu::cli
