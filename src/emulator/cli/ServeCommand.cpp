// vonnet-emu serve: the daemon in the foreground.
#include <memory>

#include "emulator/cli/Commands.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/daemon/Server.h"
#include "emulator/posix/WakePipe.h"

namespace vonnet::emu::cli {

Command AddServe(CLI::App& program, Streams io) {
    auto options = std::make_shared<ServerOptions>();
    CLI::App& command = AddCommand(program, "serve",
                                   "Runs the daemon in the foreground until Ctrl-C, SIGTERM or "
                                   "'vonnet-emu stop'. It holds\nthe emulated units and answers "
                                   "the emulator's USB library and the other commands.");
    AddSocketOption(command, options->socketPath);
    return {&command,
            [options, io] {
                options->socketPath = SocketPath(options->socketPath);
                std::string error;
                std::unique_ptr<Server> server = Server::Create(*options, io.err, error);
                if (!server) {
                    io.err << "vonnet-emu: " << error << '\n';
                    return kExitFailed;
                }
                const posix::StopOnSignals signals(server->wakePipe());
                io.err << "vonnet-emu: listening on " << server->socketPath() << '\n' << std::flush;
                server->Run();
                io.err << "vonnet-emu: stopped\n" << std::flush;
                return kExitOk;
            },
            {}};
}

}  // namespace vonnet::emu::cli
