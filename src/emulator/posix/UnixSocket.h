// A stream socket in the Unix domain: listening on a path, connecting to it, and moving
// bytes with an optional deadline. Writes never raise SIGPIPE, so that a client that hangs
// up costs the writer an error result, not its process.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "emulator/posix/FileDescriptor.h"

namespace vonnet::emu::posix {

using Clock = std::chrono::steady_clock;
// No deadline: wait as long as it takes.
using Deadline = std::optional<Clock::time_point>;

Deadline DeadlineIn(std::chrono::milliseconds span);

enum class IoResult {
    kOk,
    kClosed,   // the other end hung up (before the first byte or within the data)
    kTimeout,  // the deadline passed
    kFailed,   // any other error
};

enum class ConnectResult {
    kConnected,
    kNobodyListening,  // no socket at the path, or nobody accepting on it
    kFailed,           // the path is too long, or another error
};

class UnixSocket {
  public:
    // The longest path a socket address holds (its 108 bytes less the terminating zero).
    static constexpr std::size_t kMaxPathBytes = 107;

    UnixSocket() = default;
    explicit UnixSocket(FileDescriptor fd) : fd_(std::move(fd)) {}

    // Binds a new socket at path, which must not exist, and listens on it.
    static std::optional<UnixSocket> Listen(const std::string& path, std::string& error);
    // Connects to the socket at path.
    static ConnectResult Connect(const std::string& path, UnixSocket& socket, std::string& error);

    // The next connection waiting on a listening socket; none when there is none or it
    // failed (the caller polls for readability first).
    std::optional<UnixSocket> Accept() const;

    IoResult WriteAll(std::span<const std::uint8_t> data, Deadline deadline) const;
    IoResult ReadExact(std::span<std::uint8_t> data, Deadline deadline) const;
    // What is waiting, up to data.size() bytes, without blocking: kOk with received 0 when
    // nothing is, kClosed once the other end has hung up and everything was read.
    IoResult ReadAvailable(std::span<std::uint8_t> data, std::size_t& received) const;
    // True when a read would not block: data waiting, or the other end hung up.
    bool WaitReadable(std::chrono::milliseconds span) const;
    // Ends both directions; a thread blocked reading the socket returns at once.
    void Shutdown() const;

    int fd() const { return fd_.get(); }
    bool valid() const { return fd_.valid(); }
    void Close() { fd_.Reset(); }

  private:
    FileDescriptor fd_;
};

}  // namespace vonnet::emu::posix
