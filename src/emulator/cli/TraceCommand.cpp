// vonnet-emu trace: the frames the units took and gave.
#include "emulator/cli/CommandLine.h"
#include "emulator/cli/EmuCli.h"

namespace vonnet::emu::cli {

int RunTrace(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandLine line(args);
    std::string socket;
    if (!line.TakeSocket(socket)) {
        return UsageError("trace", line.error(), err);
    }
    const bool follow = line.TakeFlag("follow");
    if (!line.NoOptionsLeft()) {
        return UsageError("trace", line.error(), err);
    }
    if (!line.rest().empty()) {
        return UsageError("trace", "unexpected argument '" + line.rest().front() + "'", err);
    }
    ControlClient client(socket);
    return Report(client.Trace(follow,
                               [&](const std::string& text) {
                                   out << text << '\n';
                                   if (follow) {
                                       out.flush();
                                   }
                                   return out.good();
                               }),
                  err);
}

}  // namespace vonnet::emu::cli
