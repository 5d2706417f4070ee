// One client's connection to the emulator daemon: connecting to its socket, making sure the
// daemon runs as the same user (a socket planted by someone else would see every frame),
// and exchanging one request for one reply within a deadline.
#pragma once

#include <chrono>
#include <string>

#include "emulator/posix/UnixSocket.h"
#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu {

enum class ExchangeStatus {
    kOk,
    kNoDaemon,  // nobody listens at the socket path
    kBroken,    // the connection failed, timed out, or the daemon answered out of step
    kRefused,   // the daemon turned this client away (too many clients); error() says why
};

class DaemonConnection {
  public:
    explicit DaemonConnection(std::string socketPath);

    // Connects when not connected. The reply is checked to be of the type the request is
    // answered by; on any failure the connection is dropped (error() says why), so that
    // the next call starts afresh.
    ExchangeStatus Exchange(const wire::Request& request, wire::Reply& reply,
                            posix::Deadline deadline);

    // The two halves, for requests answered by more than one message (Trace).
    ExchangeStatus SendRequest(const wire::Request& request, posix::Deadline deadline);
    ExchangeStatus ReadReply(wire::Reply& reply, posix::Deadline deadline);

    // Waits until the daemon hangs up (after Stop); false when the deadline passed first.
    bool WaitForHangUp(posix::Deadline deadline);

    void Disconnect();
    bool connected() const { return socket_.valid(); }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    ExchangeStatus Connect();
    ExchangeStatus Fail(std::string error);
    // After a request could not be sent: the daemon's refusal when one is waiting.
    ExchangeStatus FailSending(posix::IoResult result);
    ExchangeStatus Refused(const std::string& why);

    std::string path_;
    posix::UnixSocket socket_;
    std::string error_;
};

}  // namespace vonnet::emu
