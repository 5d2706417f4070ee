#include "emulator/posix/UnixSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vonnet::emu::posix {

namespace {

// Ties the constant to the platform's structure: the build stops if 107 bytes and the terminating
// zero do not fill sun_path exactly.
static_assert(UnixSocket::kMaxPathBytes + 1 == sizeof(sockaddr_un::sun_path));

bool FillAddress(const std::string& path, sockaddr_un& address, std::string& error) {
    if (path.empty() || path.size() > UnixSocket::kMaxPathBytes) {
        error = "socket path '" + path + "' is empty or longer than " +
                std::to_string(UnixSocket::kMaxPathBytes) + " bytes";
        return false;
    }
    // A zero byte would end the path early or, at the front, select Linux's abstract namespace, so
    // the socket would not be at the path the caller named.
    if (path.find('\0') != std::string::npos) {
        error = "socket path holds a zero byte";
        return false;
    }
    // The zeroed rest of sun_path supplies the terminator, which the memcpy below does not copy.
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

const sockaddr* AsSocketAddress(const sockaddr_un& address) {
    // The socket calls take the generic address type; sockaddr_un begins with it.
    return reinterpret_cast<const sockaddr*>(&address);
}

std::string ErrorText(const char* what, int code) {
    return std::string(what) + ": " + std::strerror(code);
}

// Milliseconds left until the deadline for poll: -1 without one, 0 once it has passed.
int PollSpan(Deadline deadline) {
    if (!deadline) {
        return -1;
    }
    // The cast drops the fraction: 2.7 ms left counts as 2, and the last line makes it 3. Longer
    // waits are cut to 60000, which also keeps the value within an int, and WaitFor then goes
    // round again.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    if (left <= 0) {
        return 0;
    }
    // Rounded up so that a poll does not return a moment before the deadline, over and over.
    return left > 60000 ? 60000 : static_cast<int>(left) + 1;
}

// Waits for the events; kOk when they came, kTimeout when the deadline passed first.
IoResult WaitFor(int fd, short events, Deadline deadline) {
    while (true) {
        pollfd entry{fd, events, 0};
        // Worked out anew on each round, so that a signal or a shortened poll does not restart the
        // whole wait.
        const int span = PollSpan(deadline);
        const int ready = ::poll(&entry, 1, span);
        // A hang-up or an error on the descriptor also ends the wait as kOk; the send or recv that
        // follows reports what happened.
        if (ready > 0) {
            return IoResult::kOk;
        }
        if (ready < 0 && errno != EINTR) {
            return IoResult::kFailed;
        }
        // A poll that ran out may only have reached the 60000 limit: with 90 s left, the first one
        // ends after 60 s and the loop waits for the rest.
        if (ready == 0 && deadline && Clock::now() >= *deadline) {
            return IoResult::kTimeout;
        }
    }
}

}  // namespace

Deadline DeadlineIn(std::chrono::milliseconds span) {
    return Clock::now() + span;
}

std::optional<UnixSocket> UnixSocket::Listen(const std::string& path, std::string& error) {
    sockaddr_un address{};
    if (!FillAddress(path, address, error)) {
        return std::nullopt;
    }
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) {
        error = ErrorText("socket", errno);
        return std::nullopt;
    }
    if (::bind(fd.get(), AsSocketAddress(address), sizeof(address)) != 0) {
        error = ErrorText(("bind " + path).c_str(), errno);
        return std::nullopt;
    }
    // bind has created the file by now, so a failure here has to remove it again.
    if (::listen(fd.get(), 16) != 0) {
        error = ErrorText("listen", errno);
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return UnixSocket(std::move(fd));
}

ConnectResult UnixSocket::Connect(const std::string& path, UnixSocket& socket, std::string& error) {
    sockaddr_un address{};
    if (!FillAddress(path, address, error)) {
        return ConnectResult::kFailed;
    }
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) {
        error = ErrorText("socket", errno);
        return ConnectResult::kFailed;
    }
    int result = 0;
    do {
        result = ::connect(fd.get(), AsSocketAddress(address), sizeof(address));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int code = errno;
        error = ErrorText(("connect " + path).c_str(), code);
        // ClearStaleSocket unlinks the file on kNobodyListening, so only errors that prove nobody
        // is there may map to it: no file, or a file whose connection is refused.
        return code == ENOENT || code == ECONNREFUSED ? ConnectResult::kNobodyListening
                                                      : ConnectResult::kFailed;
    }
    socket = UnixSocket(std::move(fd));
    return ConnectResult::kConnected;
}

std::optional<UnixSocket> UnixSocket::Accept() const {
    const int fd = ::accept4(fd_.get(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    return UnixSocket(FileDescriptor(fd));
}

IoResult UnixSocket::WriteAll(std::span<const std::uint8_t> data, Deadline deadline) const {
    std::size_t done = 0;
    while (done < data.size()) {
        const IoResult ready = WaitFor(fd_.get(), POLLOUT, deadline);
        if (ready != IoResult::kOk) {
            return ready;
        }
        // MSG_DONTWAIT keeps the send from blocking past the deadline if the room is gone again
        // since the poll; EAGAIN then leads back to waiting. The kernel may take only a part: if 4
        // of 10 bytes go out, done is 4 and the next send offers the other 6.
        const ssize_t n =
            ::send(fd_.get(), data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            return errno == EPIPE || errno == ECONNRESET ? IoResult::kClosed : IoResult::kFailed;
        }
        done += static_cast<std::size_t>(n);
    }
    return IoResult::kOk;
}

IoResult UnixSocket::ReadExact(std::span<std::uint8_t> data, Deadline deadline) const {
    std::size_t done = 0;
    while (done < data.size()) {
        const IoResult ready = WaitFor(fd_.get(), POLLIN, deadline);
        if (ready != IoResult::kOk) {
            return ready;
        }
        const ssize_t n = ::recv(fd_.get(), data.data() + done, data.size() - done, MSG_DONTWAIT);
        // The length asked for is never 0 here, so 0 means the end of the stream. Bytes read
        // before it stay in data, but the caller is not told how many.
        if (n == 0) {
            return IoResult::kClosed;
        }
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            return errno == ECONNRESET ? IoResult::kClosed : IoResult::kFailed;
        }
        done += static_cast<std::size_t>(n);
    }
    return IoResult::kOk;
}

IoResult UnixSocket::ReadAvailable(std::span<std::uint8_t> data, std::size_t& received) const {
    received = 0;
    while (true) {
        const ssize_t n = ::recv(fd_.get(), data.data(), data.size(), MSG_DONTWAIT);
        if (n > 0) {
            received = static_cast<std::size_t>(n);
            return IoResult::kOk;
        }
        if (n == 0) {
            return data.empty() ? IoResult::kOk : IoResult::kClosed;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return IoResult::kOk;
        }
        if (errno != EINTR) {
            return errno == ECONNRESET ? IoResult::kClosed : IoResult::kFailed;
        }
    }
}

bool UnixSocket::WaitReadable(std::chrono::milliseconds span) const {
    // A failed poll gives false just as a timeout does.
    return WaitFor(fd_.get(), POLLIN, DeadlineIn(span)) == IoResult::kOk;
}

void UnixSocket::Shutdown() const {
    if (fd_.valid()) {
        ::shutdown(fd_.get(), SHUT_RDWR);
    }
}

}  // namespace vonnet::emu::posix
