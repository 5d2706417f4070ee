// vonnet-emu serve: the daemon in the foreground.
#include "emulator/cli/CommandLine.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/daemon/Server.h"
#include "emulator/posix/WakePipe.h"

namespace vonnet::emu::cli {

int RunServe(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandLine line(args);
    ServerOptions options;
    if (!line.TakeSocket(options.socketPath) || !line.NoOptionsLeft()) {
        return UsageError("serve", line.error(), err);
    }
    if (!line.rest().empty()) {
        return UsageError("serve", "unexpected argument '" + line.rest().front() + "'", err);
    }
    std::string error;
    std::unique_ptr<Server> server = Server::Create(options, err, error);
    if (!server) {
        err << "vonnet-emu: " << error << '\n';
        return kExitFailed;
    }
    const posix::StopOnSignals signals(server->wakePipe());
    out << "vonnet-emu: listening on " << server->socketPath() << '\n' << std::flush;
    server->Run();
    out << "vonnet-emu: stopped\n" << std::flush;
    return kExitOk;
}

}  // namespace vonnet::emu::cli
