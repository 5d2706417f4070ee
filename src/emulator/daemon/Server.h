// The emulator daemon: listens on its socket, admits only clients of the same user, serves
// each on a thread of its own and answers their requests from the unit rack, until it is
// told to stop (Stop, a client's Stop request, or a byte on its wake pipe from a signal).
#pragma once

#include <atomic>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "emulator/daemon/DelayClock.h"
#include "emulator/daemon/TraceLog.h"
#include "emulator/daemon/UnitRack.h"
#include "emulator/posix/ListeningSocket.h"
#include "emulator/posix/WakePipe.h"

namespace vonnet::emu {

struct ServerOptions {
    std::string socketPath;
    // Clients served at once; one more is turned away (each costs a thread).
    std::size_t maxConnections = 64;
    std::size_t traceLines = TraceLog::kDefaultCapacity;
    // What the units' reply delays are waited out on.
    std::shared_ptr<DelayClock> delayClock = SteadyDelayClock();
};

class Server {
  public:
    // Prepares the socket folder and binds the socket; none with the error text for the
    // user. Messages of the running daemon (clients refused, stopping) go to log.
    static std::unique_ptr<Server> Create(const ServerOptions& options, std::ostream& log,
                                          std::string& error);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Serves until stopped; returns once every client has been let go and the socket file
    // is removed. Called once.
    void Run();
    // From any thread.
    void Stop();

    // Writing one byte here stops the daemon; safe from a signal handler.
    const posix::WakePipe& wakePipe() const { return wakePipe_; }
    const std::string& socketPath() const { return socketPath_; }

  private:
    struct Connection {
        ConnectionId id = 0;
        posix::UnixSocket socket;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    Server(const ServerOptions& options, std::unique_ptr<posix::ListeningSocket> listening,
           std::ostream& log);

    void Accept();
    void Reap();
    void Shutdown();
    void Serve(Connection& connection);
    // False when the client is gone.
    bool ServeTrace(const Connection& connection, bool follow);
    void Log(const std::string& text);

    const ServerOptions options_;
    const std::string socketPath_;
    std::unique_ptr<posix::ListeningSocket> listening_;
    posix::WakePipe wakePipe_;
    std::ostream& log_;
    std::mutex logMutex_;
    std::atomic<bool> stopRequested_{false};
    TraceLog trace_;
    UnitRack rack_;
    // Touched only by the thread that runs Run.
    std::list<std::unique_ptr<Connection>> connections_;
    ConnectionId nextConnection_ = 0;
};

}  // namespace vonnet::emu
