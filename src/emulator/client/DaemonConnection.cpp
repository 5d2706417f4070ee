#include "emulator/client/DaemonConnection.h"

#include <chrono>

#include "emulator/posix/PeerCredentials.h"
#include "emulator/wire/MessageStream.h"

namespace vonnet::emu {

using posix::IoResult;
using wire::MessageType;

namespace {

// kFailed leaves the switch for the general text at the end, which also gives the function a
// result for a value outside the enumerators.
std::string IoText(IoResult result) {
    switch (result) {
        case IoResult::kOk:
            return "no error";
        case IoResult::kClosed:
            return "the daemon closed the connection";
        case IoResult::kTimeout:
            return "the daemon did not answer in time";
        case IoResult::kFailed:
            break;
    }
    return "the connection to the daemon failed";
}

}  // namespace

DaemonConnection::DaemonConnection(std::string socketPath) : path_(std::move(socketPath)) {}

ExchangeStatus DaemonConnection::Connect() {
    // The new socket stays local until the peer has been checked, so socket_ never holds a
    // connection to another user's process and no request is written to one.
    posix::UnixSocket socket;
    std::string error;
    switch (posix::UnixSocket::Connect(path_, socket, error)) {
        case posix::ConnectResult::kConnected:
            break;
        case posix::ConnectResult::kNobodyListening:
            error_ = "no emulator daemon is listening at " + path_ +
                     " (start one with 'vonnet-emu serve')";
            return ExchangeStatus::kNoDaemon;
        case posix::ConnectResult::kFailed:
            error_ = error;
            return ExchangeStatus::kBroken;
    }
    const auto peer = posix::PeerOf(socket.fd());
    if (!posix::IsSameUser(peer, posix::CurrentUser())) {
        // Names the peer's user id when the system gave one, and says "an unknown user" when peer
        // is empty.
        error_ = "the socket " + path_ + " is served by " +
                 (peer ? "user " + std::to_string(peer->uid) : std::string("an unknown user")) +
                 ", not by this user; refusing it";
        return ExchangeStatus::kBroken;
    }
    socket_ = std::move(socket);
    return ExchangeStatus::kOk;
}

ExchangeStatus DaemonConnection::Fail(std::string error) {
    // Closing matters most after a time-out: a late reply, or the rest of a half-read one, would
    // otherwise be taken for the answer to the next request.
    Disconnect();
    error_ = std::move(error);
    return ExchangeStatus::kBroken;
}

ExchangeStatus DaemonConnection::Refused(const std::string& why) {
    Fail("the daemon refused the connection: " + why);
    return ExchangeStatus::kRefused;
}

ExchangeStatus DaemonConnection::FailSending(IoResult result) {
    if (result == IoResult::kClosed) {
        // A daemon that turns a client away says why before it hangs up; the words are
        // already here if it did.
        Bytes body;
        if (wire::ReadMessage(socket_, body, posix::DeadlineIn(std::chrono::milliseconds(0))) ==
            IoResult::kOk) {
            const std::optional<wire::Reply> reply = wire::DecodeReply(body);
            if (reply && reply->type == MessageType::kRefused) {
                return Refused(reply->text);
            }
        }
    }
    return Fail(IoText(result));
}

ExchangeStatus DaemonConnection::SendRequest(const wire::Request& request,
                                             posix::Deadline deadline) {
    const Bytes body = wire::EncodeRequest(request);
    if (body.empty()) {
        // Refused before anything is sent; the connection stays usable.
        error_ = "the request does not fit the wire protocol's bounds";
        return ExchangeStatus::kBroken;
    }
    if (!socket_.valid()) {
        const ExchangeStatus status = Connect();
        if (status != ExchangeStatus::kOk) {
            return status;
        }
    }
    const IoResult result = wire::WriteMessage(socket_, body, deadline);
    if (result != IoResult::kOk) {
        return FailSending(result);
    }
    return ExchangeStatus::kOk;
}

ExchangeStatus DaemonConnection::ReadReply(wire::Reply& reply, posix::Deadline deadline) {
    if (!socket_.valid()) {
        return Fail("not connected to the daemon");
    }
    Bytes body;
    const IoResult result = wire::ReadMessage(socket_, body, deadline);
    if (result != IoResult::kOk) {
        return Fail(IoText(result));
    }
    std::optional<wire::Reply> decoded = wire::DecodeReply(body);
    if (!decoded) {
        return Fail("the daemon sent a malformed reply");
    }
    if (decoded->type == MessageType::kRefused) {
        return Refused(decoded->text);
    }
    reply = std::move(*decoded);
    return ExchangeStatus::kOk;
}

ExchangeStatus DaemonConnection::Exchange(const wire::Request& request, wire::Reply& reply,
                                          posix::Deadline deadline) {
    // The deadline is a point in time, not a duration, so both halves share it: if sending uses 3
    // of 10 seconds, 7 remain for the reply.
    ExchangeStatus status = SendRequest(request, deadline);
    if (status != ExchangeStatus::kOk) {
        return status;
    }
    status = ReadReply(reply, deadline);
    if (status != ExchangeStatus::kOk) {
        return status;
    }
    // A well-formed reply of the wrong type means requests and replies no longer pair up, and
    // later replies would be off as well, hence the disconnect in Fail.
    if (reply.type != wire::ReplyTypeOf(request.type)) {
        return Fail("the daemon answered with a reply of another request");
    }
    return ExchangeStatus::kOk;
}

// Messages that still arrive are read and dropped. An end or error other than the time-out counts
// as the hang-up, and a connection already closed gives true at once. After a time-out the socket
// stays open.
bool DaemonConnection::WaitForHangUp(posix::Deadline deadline) {
    while (socket_.valid()) {
        Bytes body;
        const IoResult result = wire::ReadMessage(socket_, body, deadline);
        if (result == IoResult::kTimeout) {
            return false;
        }
        if (result != IoResult::kOk) {
            Disconnect();
        }
    }
    return true;
}

// Leaves error_ alone, so the reason for a failure can still be read after the connection is gone.
// WaitForHangUp's loop relies on the socket no longer being valid after this.
void DaemonConnection::Disconnect() {
    socket_.Close();
}

}  // namespace vonnet::emu
