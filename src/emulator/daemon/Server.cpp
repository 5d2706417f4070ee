#include "emulator/daemon/Server.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "core/base/Format.h"
#include "emulator/daemon/RequestHandler.h"
#include "emulator/posix/PeerCredentials.h"
#include "emulator/posix/PollSet.h"
#include "emulator/wire/MessageStream.h"

namespace vonnet::emu {

using posix::Clock;
using posix::IoResult;
using std::chrono::milliseconds;
using wire::MessageAssembler;
using wire::MessageType;

namespace {

// A client that does not take its reply within this time is dropped, so that it cannot
// hold a thread of the daemon for ever.
constexpr std::chrono::seconds kWriteDeadline{10};
// The longest the loop sleeps with nothing to do; it wakes sooner for a deadline.
constexpr milliseconds kLongestSleep{1000};
// How often a follower of the trace looks whether its client is still there.
constexpr milliseconds kFollowPoll{200};
// What one client may have read in a turn of the loop before the others get theirs.
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kReadsPerTurn = 4;
// How long a worker that has answered waits for the client's next request, and what it
// reads that request with.
constexpr milliseconds kLinger{20};
constexpr std::size_t kWorkerReadChunk = 16 * 1024;
// Connections accepted in one turn of the loop.
constexpr int kAcceptsPerTurn = 16;

// False covers a failed write as well as one that passed the deadline.
bool Write(const posix::UnixSocket& socket, const wire::Reply& reply) {
    return wire::WriteMessage(socket, wire::EncodeReply(reply),
                              posix::DeadlineIn(kWriteDeadline)) == IoResult::kOk;
}

}  // namespace

std::unique_ptr<Server> Server::Create(const ServerOptions& options, std::ostream& log,
                                       std::string& error) {
    std::unique_ptr<posix::ListeningSocket> listening =
        posix::ListeningSocket::Open(options.socketPath, error);
    if (!listening) {
        return nullptr;
    }
    std::unique_ptr<Server> server(new Server(options, std::move(listening), log));
    if (!server->wakePipe_.valid() || !server->finishedSignal_.valid() ||
        !server->changesSignal_.valid()) {
        error = "cannot create the daemon's wake-up pipe";
        return nullptr;
    }
    return server;
}

Server::Server(const ServerOptions& options, std::unique_ptr<posix::ListeningSocket> listening,
               std::ostream& log)
    : options_(options),
      socketPath_(options.socketPath),
      listening_(std::move(listening)),
      log_(log),
      trace_(options.traceLines),
      rack_(trace_, options.delayClock),
      readBuffer_(kReadChunk),
      clockWatch_(options_.delayClock->WatchJumps([this] { AwaitChangesLookedAt(); })) {}

// Needed for a server that was created but never run. After Run, this second Shutdown finds no
// listener and no connections left.
Server::~Server() {
    Shutdown();
}

void Server::Log(const std::string& text) {
    std::lock_guard lock(logMutex_);
    log_ << "vonnet-emu: " << text << '\n' << std::flush;
}

void Server::Stop() {
    // The flag alone would be noticed only when the wait in Run ends, up to a second later; the
    // pipe cuts that wait short.
    stopRequested_ = true;
    wakePipe_.Notify();
}

void Server::Run() {
    posix::PollSet poll;
    std::vector<Connection*> watched;
    while (!stopRequested_ && listening_) {
        poll.Clear();
        watched.clear();
        const std::size_t listenAt = poll.Add(listening_->socket().fd());
        const std::size_t wakeAt = poll.Add(wakePipe_.readFd());
        const std::size_t finishedAt = poll.Add(finishedSignal_.readFd());
        const std::size_t changesAt = poll.Add(changesSignal_.readFd());
        const std::size_t firstClientAt = changesAt + 1;
        for (const auto& connection : connections_) {
            if (!connection->busy) {
                poll.Add(connection->socket.fd());
                watched.push_back(connection.get());
            }
        }
        if (!poll.Wait(NextWake(Clock::now()))) {
            Log("waiting for clients failed; stopping");
            break;
        }
        if (poll.Ready(wakeAt)) {
            break;
        }
        if (poll.Ready(changesAt)) {
            changesSignal_.Drain();
        }
        RunChanges();
        const Clock::time_point now = Clock::now();
        if (poll.Ready(finishedAt)) {
            TakeFinished(now);
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (poll.Ready(firstClientAt + i)) {
                Read(*watched[i]);
            }
        }
        DropStalled(now);
        CloseFinished();
        if (poll.Ready(listenAt)) {
            Accept(now);
        }
        Admit(now);
    }
    Shutdown();
}

milliseconds Server::NextWake(Clock::time_point now) const {
    Clock::time_point wake = now + kLongestSleep;
    for (const auto& connection : connections_) {
        if (!connection->busy && connection->incoming.started()) {
            wake = std::min(wake, connection->since + options_.readDeadline);
        }
    }
    for (const auto& connection : waiting_) {
        wake = std::min(wake, connection->since + options_.admissionWait);
    }
    if (const std::optional<ClockTime> due = rack_.NextChangeDue()) {
        // On the steady clock the span is real time; a test's clock jumps, and says so.
        const ClockTime span = *due - options_.delayClock->Now();
        wake = std::min(wake, now + std::max(span, ClockTime(0)));
    }
    // Rounded up, so that the loop does not wake a moment early and sleep again for nothing.
    const auto span = std::chrono::ceil<milliseconds>(wake - now);
    return std::max(span, milliseconds(0));
}

void Server::RunChanges() {
    // Read after the signal was drained: a jump that comes later wakes the loop again.
    const ClockTime now = options_.delayClock->Now();
    rack_.RunDueChanges(now);
    {
        std::lock_guard lock(lookedMutex_);
        lookedAt_ = now;
    }
    looked_.notify_all();
}

void Server::AwaitChangesLookedAt() {
    const ClockTime target = options_.delayClock->Now();
    std::unique_lock lock(lookedMutex_);
    changesSignal_.Notify();
    looked_.wait(lock, [&] { return loopEnded_ || (lookedAt_ && *lookedAt_ >= target); });
}

void Server::Accept(Clock::time_point now) {
    for (int accepted = 0; accepted < kAcceptsPerTurn; ++accepted) {
        if (!listening_->socket().WaitReadable(milliseconds(0))) {
            return;
        }
        std::optional<posix::UnixSocket> socket = listening_->socket().Accept();
        if (!socket) {
            return;
        }
        const auto peer = posix::PeerOf(socket->fd());
        if (!posix::IsSameUser(peer, posix::CurrentUser())) {
            Log("refused a client of " +
                (peer ? "user " + std::to_string(peer->uid) + " (process " +
                            std::to_string(peer->pid) + ")"
                      : std::string("an unknown user")) +
                ": only user " + std::to_string(posix::CurrentUser()) + " may use this daemon");
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->id = ++nextConnection_;
        connection->socket = std::move(*socket);
        connection->since = now;
        if (waiting_.size() < options_.maxConnections) {
            // Admit gives it a slot at once when one is free, in turn after those waiting.
            waiting_.push_back(std::move(connection));
        } else {
            Refuse(*connection);
        }
    }
}

void Server::Admit(Clock::time_point now) {
    while (!waiting_.empty() && connections_.size() < options_.maxConnections) {
        waiting_.front()->since = now;
        connections_.splice(connections_.end(), waiting_, waiting_.begin());
    }
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (now - (*it)->since >= options_.admissionWait) {
            Refuse(**it);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
}

void Server::Refuse(Connection& connection) {
    Log("refused a client: " + std::to_string(connections_.size()) +
        " clients are connected already");
    wire::Reply reply;
    reply.type = MessageType::kRefused;
    reply.text = FormatText("too many clients (%u are served at once); try again later",
                            {static_cast<std::int64_t>(options_.maxConnections)});
    // The reply is small and the client's buffer empty: it goes at once or not at all. It
    // stays readable after the close even when the client's request is left unread.
    wire::WriteMessage(connection.socket, wire::EncodeReply(reply),
                       posix::DeadlineIn(milliseconds(0)));
    connection.socket.Shutdown();
}

Server::Intake Server::ReadSome(Connection& connection, std::span<std::uint8_t> buffer, int reads) {
    MessageAssembler& incoming = connection.incoming;
    for (int round = 0; round < reads; ++round) {
        const std::size_t wanted = std::min(incoming.Wanted(), buffer.size());
        std::size_t received = 0;
        if (connection.socket.ReadAvailable(buffer.first(wanted), received) != IoResult::kOk) {
            return Intake::kEnd;  // hung up, between requests or within one
        }
        if (received == 0) {
            return Intake::kNothingMore;
        }
        connection.since = Clock::now();
        incoming.Take(ByteView(buffer).first(received));
        switch (incoming.progress()) {
            case MessageAssembler::Progress::kIncomplete:
                break;
            case MessageAssembler::Progress::kMalformed:
                Log("dropped a client that announced a message of no or too large a length");
                return Intake::kEnd;
            case MessageAssembler::Progress::kComplete:
                return Intake::kComplete;
        }
    }
    return Intake::kNothingMore;
}

std::optional<wire::Request> Server::TakeRequest(Connection& connection) {
    std::optional<wire::Request> request = wire::DecodeRequest(connection.incoming.TakeBody());
    if (!request) {
        Log("dropped a client that sent a malformed request");
    }
    return request;
}

void Server::Read(Connection& connection) {
    switch (ReadSome(connection, readBuffer_, kReadsPerTurn)) {
        case Intake::kNothingMore:
            return;
        case Intake::kEnd:
            connection.closing = true;
            return;
        case Intake::kComplete:
            break;
    }
    std::optional<wire::Request> request = TakeRequest(connection);
    if (!request) {
        connection.closing = true;
        return;
    }
    connection.busy = true;
    Connection* served = &connection;
    const bool started = workers_.Run([this, served, first = std::move(*request)] {
        bool keep = false;
        try {
            keep = Serve(*served, first);
        } catch (...) {
            Log("a client's connection failed");
        }
        Done(*served, keep);
    });
    if (!started) {
        connection.busy = false;
        connection.closing = true;
        Log("dropped a client: no thread to serve it");
    }
}

bool Server::Serve(Connection& connection, const wire::Request& first) {
    wire::Request request = first;
    std::array<std::uint8_t, kWorkerReadChunk> buffer{};
    while (Answer(connection, request)) {
        // The next request of an exchange mostly follows at once; taking it here spares the
        // trip back to the loop and out to a worker again. A client that is quiet, or in the
        // middle of a message, goes back to the loop, which holds no thread for it.
        if (stopRequested_ || !connection.socket.WaitReadable(kLinger)) {
            return true;
        }
        switch (ReadSome(connection, buffer, std::numeric_limits<int>::max())) {
            case Intake::kNothingMore:
                return true;
            case Intake::kEnd:
                return false;
            case Intake::kComplete:
                break;
        }
        std::optional<wire::Request> next = TakeRequest(connection);
        if (!next) {
            return false;
        }
        request = std::move(*next);
    }
    return false;
}

void Server::Done(Connection& connection, bool keep) {
    {
        std::lock_guard lock(finishedMutex_);
        finished_.push_back({&connection, keep});
    }
    finishedSignal_.Notify();
}

void Server::TakeFinished(Clock::time_point now) {
    finishedSignal_.Drain();
    std::vector<Finished> finished;
    {
        std::lock_guard lock(finishedMutex_);
        finished.swap(finished_);
    }
    for (const Finished& done : finished) {
        done.connection->busy = false;
        done.connection->since = now;
        done.connection->closing = done.connection->closing || !done.keep;
    }
}

void Server::DropStalled(Clock::time_point now) {
    for (const auto& connection : connections_) {
        if (!connection->busy && !connection->closing && connection->incoming.started() &&
            now - connection->since >= options_.readDeadline) {
            Log(FormatText(
                "dropped a client that sent part of a message and then nothing for %u ms",
                {static_cast<std::int64_t>(options_.readDeadline.count())}));
            connection->closing = true;
        }
    }
}

void Server::CloseFinished() {
    for (auto it = connections_.begin(); it != connections_.end();) {
        Connection& connection = **it;
        if (connection.closing && !connection.busy) {
            rack_.Release(connection.id);
            connection.socket.Shutdown();
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void Server::Shutdown() {
    // The socket goes first: a client that sees its connection end finds no socket left.
    listening_.reset();
    if (const std::size_t cancelled = rack_.Stop(); cancelled > 0) {
        Log(cancelled == 1 ? std::string("cancelled the plug or unplug still waiting")
                           : FormatText("cancelled the %u plugs and unplugs still waiting",
                                        {static_cast<std::int64_t>(cancelled)}));
    }
    {
        std::lock_guard lock(lookedMutex_);
        loopEnded_ = true;
    }
    looked_.notify_all();
    trace_.Stop();
    // Every worker is woken: its unit wait ends with the rack, its writes and its trace with
    // the socket.
    for (const auto& connection : connections_) {
        connection->socket.Shutdown();
    }
    workers_.Stop();
    for (const auto& connection : connections_) {
        rack_.Release(connection->id);
    }
    connections_.clear();
    waiting_.clear();
    finished_.clear();
}

bool Server::Answer(const Connection& connection, const wire::Request& request) {
    try {
        if (request.type == MessageType::kTrace) {
            return ServeTrace(connection, request.follow) && !request.follow;
        }
        if (request.type == MessageType::kStop) {
            wire::Reply reply;
            reply.type = MessageType::kOutcome;
            Write(connection.socket, reply);
            Log("stopping at a client's request");
            Stop();
            return true;  // the shutdown ends this connection
        }
        const wire::Reply reply = HandleRequest(rack_, request, connection.id);
        if (request.after > 0) {
            // The loop's sleep was reckoned before this change was scheduled.
            changesSignal_.Notify();
        }
        return Write(connection.socket, reply);
    } catch (...) {
        Log("a client's connection failed");
        return false;
    }
}

bool Server::ServeTrace(const Connection& connection, bool follow) {
    // Starting from 0 sends every line still kept; Since then moves next on, so later rounds send
    // only newer lines.
    std::uint64_t next = 0;
    const auto sendLines = [&] {
        for (std::string& line : trace_.Since(next)) {
            wire::Reply reply;
            reply.type = MessageType::kTraceLine;
            reply.text = std::move(line);
            if (!Write(connection.socket, reply)) {
                return false;
            }
        }
        return true;
    };
    if (!sendLines()) {
        return false;
    }
    if (!follow) {
        wire::Reply end;
        end.type = MessageType::kTraceEnd;
        return Write(connection.socket, end);
    }
    while (!trace_.stopped()) {
        // The result is not needed: with no new line, sendLines sends nothing and the loop goes on
        // to check the client, about every 200 ms.
        trace_.WaitFor(next, kFollowPoll);
        if (!sendLines()) {
            return false;
        }
        // A follower sends nothing more: anything readable means it hung up.
        if (connection.socket.WaitReadable(std::chrono::milliseconds(0))) {
            return false;
        }
    }
    return false;
}

}  // namespace vonnet::emu
