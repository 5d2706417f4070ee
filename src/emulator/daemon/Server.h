// The emulator daemon: listens on its socket, admits only clients of the same user, reads
// every client's requests on one loop and answers each on a worker thread from the unit rack,
// until it is told to stop (Stop, a client's Stop request, or a byte on its wake pipe from a
// signal).
//
// Clients cost what they send: a request's buffer grows with the bytes that came, and a
// client that is between requests or in the middle of one holds no thread (beyond a moment
// after a reply, while its next request may follow at once). One that has sent
// part of a message and then nothing for the read deadline is dropped, so stalled clients
// give their slots back; a client that finds every slot taken waits for one, and is turned
// away with a Refused reply ("too many clients") when none comes free in time.
//
// Scheduled plugs and unplugs are carried out by the loop too, which wakes for the next one
// due; it holds no thread for them. They are timed on the delay clock: when a test's clock
// jumps, the jump returns once the loop has carried out what came due.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "emulator/daemon/DelayClock.h"
#include "emulator/daemon/TraceLog.h"
#include "emulator/daemon/UnitRack.h"
#include "emulator/daemon/WorkerPool.h"
#include "emulator/posix/ListeningSocket.h"
#include "emulator/posix/UnixSocket.h"
#include "emulator/posix/WakePipe.h"
#include "emulator/wire/MessageAssembler.h"

namespace vonnet::emu {

struct ServerOptions {
    std::string socketPath;
    // Clients served at once. Any more wait for a slot, at most as many again; beyond that,
    // or after admissionWait, they are refused.
    std::size_t maxConnections = 64;
    // A client that has sent part of a message and then nothing for this long is dropped.
    std::chrono::milliseconds readDeadline{2000};
    // How long a client waits for a slot. Longer than readDeadline, so that the slots of
    // stalled clients come free within it.
    std::chrono::milliseconds admissionWait{3000};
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
    // A client from accept to close. The loop's thread owns it; while busy, a worker has it
    // (answering its requests, reading the next ones as they come) and the loop neither
    // touches nor removes it.
    struct Connection {
        ConnectionId id = 0;
        posix::UnixSocket socket;
        wire::MessageAssembler incoming;
        // When it began to wait for a slot, or when the last byte of its request came.
        posix::Clock::time_point since;
        bool busy = false;
        bool closing = false;
    };
    using ConnectionList = std::list<std::unique_ptr<Connection>>;

    enum class Intake {
        kNothingMore,  // all that was sent is read; the message, if begun, is not whole
        kComplete,     // a whole message is in
        kEnd,          // the client hung up or is out of step: the connection ends
    };

    struct Finished {
        Connection* connection = nullptr;
        bool keep = false;
    };

    Server(const ServerOptions& options, std::unique_ptr<posix::ListeningSocket> listening,
           std::ostream& log);

    // The loop's thread.
    void Accept(posix::Clock::time_point now);
    void Admit(posix::Clock::time_point now);
    void Refuse(Connection& connection);
    void Read(Connection& connection);
    void TakeFinished(posix::Clock::time_point now);
    void DropStalled(posix::Clock::time_point now);
    void CloseFinished();
    std::chrono::milliseconds NextWake(posix::Clock::time_point now) const;
    void RunChanges();
    void Shutdown();

    // The thread that moved a test's delay clock: waits until the loop has looked at the
    // scheduled changes at the new time, or has ended.
    void AwaitChangesLookedAt();

    // Either thread's, on the connection it has.
    Intake ReadSome(Connection& connection, std::span<std::uint8_t> buffer, int reads);
    std::optional<wire::Request> TakeRequest(Connection& connection);

    // A worker's. False when the connection is to end.
    bool Serve(Connection& connection, const wire::Request& first);
    bool Answer(const Connection& connection, const wire::Request& request);
    bool ServeTrace(const Connection& connection, bool follow);
    void Done(Connection& connection, bool keep);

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
    WorkerPool workers_;
    // Touched only by the thread that runs Run.
    ConnectionList connections_;  // holding a slot
    ConnectionList waiting_;      // waiting for one
    ConnectionId nextConnection_ = 0;
    Bytes readBuffer_;
    // Requests the workers have answered, and the pipe that tells the loop so.
    std::mutex finishedMutex_;
    std::vector<Finished> finished_;
    posix::WakePipe finishedSignal_;
    // Tells the loop to look at the scheduled changes: one was added, or the clock jumped.
    posix::WakePipe changesSignal_;
    // The delay clock's time at which the loop last looked at them, and whether it has ended.
    std::mutex lookedMutex_;
    std::condition_variable looked_;
    std::optional<ClockTime> lookedAt_;
    bool loopEnded_ = false;
    // Last, so that it ends, waiting for a jump in progress, before what the jump touches.
    std::unique_ptr<DelayClock::Watch> clockWatch_;
};

}  // namespace vonnet::emu
