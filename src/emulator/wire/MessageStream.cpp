#include "emulator/wire/MessageStream.h"

#include <array>

#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu::wire {

using posix::IoResult;

IoResult WriteMessage(const posix::UnixSocket& socket, ByteView body, posix::Deadline deadline) {
    if (body.empty() || body.size() > kMaxMessageBytes) {
        return IoResult::kFailed;
    }
    // Prefix and body in one buffer: the short messages of an exchange then go out in one
    // send, and the reader wakes once for them.
    Bytes message;
    message.reserve(4 + body.size());
    const auto size = static_cast<std::uint32_t>(body.size());
    for (int shift = 0; shift < 32; shift += 8) {
        message.push_back(static_cast<std::uint8_t>(size >> shift));
    }
    message.insert(message.end(), body.begin(), body.end());
    return socket.WriteAll(message, deadline);
}

IoResult ReadMessage(const posix::UnixSocket& socket, Bytes& body, posix::Deadline deadline) {
    std::array<std::uint8_t, 4> prefix{};
    const IoResult result = socket.ReadExact(prefix, deadline);
    if (result != IoResult::kOk) {
        return result;
    }
    const std::uint32_t size = std::uint32_t{prefix[0]} | (std::uint32_t{prefix[1]} << 8) |
                               (std::uint32_t{prefix[2]} << 16) | (std::uint32_t{prefix[3]} << 24);
    if (size == 0 || size > kMaxMessageBytes) {
        return IoResult::kFailed;
    }
    body.assign(size, 0);
    return socket.ReadExact(body, deadline);
}

}  // namespace vonnet::emu::wire
