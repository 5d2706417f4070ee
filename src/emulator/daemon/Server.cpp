#include "emulator/daemon/Server.h"

#include <chrono>
#include <system_error>

#include "emulator/daemon/RequestHandler.h"
#include "emulator/posix/PeerCredentials.h"
#include "emulator/wire/MessageStream.h"

namespace vonnet::emu {

using posix::IoResult;
using wire::MessageType;

namespace {

// A client that does not take its reply within this time is dropped, so that it cannot
// hold a thread of the daemon for ever.
constexpr std::chrono::seconds kWriteDeadline{10};
// How often finished connections are joined while no client comes.
constexpr std::chrono::milliseconds kReapInterval{1000};
// How often a follower of the trace looks whether its client is still there.
constexpr std::chrono::milliseconds kFollowPoll{200};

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
    if (!server->wakePipe_.valid()) {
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
      rack_(trace_, options.delayClock) {}

Server::~Server() {
    Shutdown();
}

void Server::Log(const std::string& text) {
    std::lock_guard lock(logMutex_);
    log_ << "vonnet-emu: " << text << '\n' << std::flush;
}

void Server::Stop() {
    stopRequested_ = true;
    wakePipe_.Notify();
}

void Server::Run() {
    while (!stopRequested_ && listening_) {
        const posix::Wakening woken =
            posix::WaitForSocketOrPipe(listening_->socket(), wakePipe_, kReapInterval);
        if (woken.failed) {
            Log("waiting for clients failed; stopping");
            break;
        }
        if (woken.pipe) {
            break;
        }
        if (woken.socket) {
            Accept();
        }
        Reap();
    }
    Shutdown();
}

void Server::Accept() {
    std::optional<posix::UnixSocket> socket = listening_->socket().Accept();
    if (!socket) {
        return;
    }
    const auto peer = posix::PeerOf(socket->fd());
    if (!posix::IsSameUser(peer, posix::CurrentUser())) {
        Log("refused a client of " +
            (peer ? "user " + std::to_string(peer->uid) + " (process " + std::to_string(peer->pid) +
                        ")"
                  : std::string("an unknown user")) +
            ": only user " + std::to_string(posix::CurrentUser()) + " may use this daemon");
        return;
    }
    Reap();
    if (connections_.size() >= options_.maxConnections) {
        Log("refused a client: " + std::to_string(connections_.size()) +
            " clients are connected already");
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->id = ++nextConnection_;
    connection->socket = std::move(*socket);
    Connection& served = *connection;
    try {
        served.thread = std::thread([this, &served] {
            Serve(served);
            served.finished = true;
        });
    } catch (const std::system_error&) {
        Log("refused a client: no thread to serve it");
        return;
    }
    connections_.push_back(std::move(connection));
}

void Server::Reap() {
    for (auto it = connections_.begin(); it != connections_.end();) {
        if ((*it)->finished) {
            (*it)->thread.join();
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void Server::Shutdown() {
    // The socket goes first: a client that sees its connection end finds no socket left.
    listening_.reset();
    rack_.Stop();
    trace_.Stop();
    for (const auto& connection : connections_) {
        connection->socket.Shutdown();
    }
    for (const auto& connection : connections_) {
        if (connection->thread.joinable()) {
            connection->thread.join();
        }
    }
    connections_.clear();
}

void Server::Serve(Connection& connection) {
    try {
        while (true) {
            Bytes body;
            if (wire::ReadMessage(connection.socket, body, std::nullopt) != IoResult::kOk) {
                break;
            }
            const std::optional<wire::Request> request = wire::DecodeRequest(body);
            if (!request) {
                Log("dropped a client that sent a malformed request");
                break;
            }
            if (request->type == MessageType::kTrace) {
                if (!ServeTrace(connection, request->follow) || request->follow) {
                    break;
                }
                continue;
            }
            if (request->type == MessageType::kStop) {
                wire::Reply reply;
                reply.type = MessageType::kOutcome;
                Write(connection.socket, reply);
                Log("stopping at a client's request");
                Stop();
                continue;  // the shutdown ends this connection
            }
            if (!Write(connection.socket, HandleRequest(rack_, *request, connection.id))) {
                break;
            }
        }
    } catch (...) {
        Log("a client's connection failed");
    }
    rack_.Release(connection.id);
    // The client learns at once that it is let go; the descriptor itself is closed when
    // the connection is reaped.
    connection.socket.Shutdown();
}

bool Server::ServeTrace(const Connection& connection, bool follow) {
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
