// vonnet-emu trace: the frames the units took and gave, as lines or as JSON lines.
#include <memory>

#include "emulator/cli/Commands.h"
#include "emulator/cli/TraceJson.h"

namespace vonnet::emu::cli {

namespace {

struct TraceLine {
    std::string socket;
    bool follow = false;
    bool json = false;
};

}  // namespace

Command AddTrace(CLI::App& program, Streams io) {
    auto line = std::make_shared<TraceLine>();
    CLI::App& command = AddCommand(program, "trace",
                                   "The recent trace lines (the daemon keeps the last 1000): "
                                   "one per frame a unit took\n(<-) or gave (->), naming the "
                                   "command and each key with its value's length,\nand the "
                                   "daemon's notices.");
    command.add_flag("--follow", line->follow, "keep printing new lines until interrupted");
    command.add_flag("--json", line->json, "one JSON object per line instead (see cli-json.md)");
    AddSocketOption(command, line->socket);
    return {&command,
            [line, io] {
                ControlClient client(SocketPath(line->socket));
                return Report(client.Trace(line->follow,
                                           [&](const std::string& text) {
                                               if (line->json) {
                                                   io.out << JsonLine(TraceLineJson(text));
                                               } else {
                                                   io.out << text << '\n';
                                               }
                                               if (line->follow) {
                                                   io.out.flush();
                                               }
                                               return io.out.good();
                                           }),
                              io.err);
            },
            {}};
}

}  // namespace vonnet::emu::cli
