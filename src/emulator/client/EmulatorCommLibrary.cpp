#include "emulator/client/EmulatorCommLibrary.h"

#include <algorithm>
#include <chrono>

#include "emulator/posix/PeerCredentials.h"
#include "emulator/posix/SocketPath.h"

namespace vonnet::emu {

using wire::MessageType;

namespace {

// Covers a whole call, a second attempt included, because both attempts share one deadline.
constexpr std::chrono::seconds kCallDeadline{5};
// Beyond the receive time-out itself, which the daemon waits out for a late reply.
constexpr std::chrono::seconds kReceiveMargin{5};

}  // namespace

EmulatorCommLibrary::EmulatorCommLibrary(std::function<std::string()> socketPath)
    : socketPath_(std::move(socketPath)) {}

// The path is looked up inside the lambda, at connection time, and not once at construction.
EmulatorCommLibrary::EmulatorCommLibrary()
    : EmulatorCommLibrary([] { return posix::ConfiguredSocketPath(); }) {}

std::optional<wire::Reply> EmulatorCommLibrary::Call(const wire::Request& request,
                                                     posix::Deadline deadline) {
    std::lock_guard lock(mutex_);
    const std::int64_t process = posix::CurrentProcess();
    if (connection_ && connectedProcess_ != process) {
        // Inherited across fork: the parent still talks on this socket.
        connection_.reset();
    }
    // A connection that was open before this call may have died with an earlier daemon;
    // such a call is tried once more on a new connection.
    const bool wasConnected = connection_ && connection_->connected();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connection_ || !connection_->connected()) {
            connection_.emplace(socketPath_());
            connectedProcess_ = process;
        }
        wire::Reply reply;
        const ExchangeStatus status = connection_->Exchange(request, reply, deadline);
        if (status == ExchangeStatus::kOk) {
            return reply;
        }
        if (status == ExchangeStatus::kNoDaemon || status == ExchangeStatus::kRefused ||
            !wasConnected ||
            posix::Clock::now() >= deadline.value_or(posix::Clock::time_point::max())) {
            break;
        }
    }
    return std::nullopt;
}

// failure stands for the lack of any reply; an error code the daemon itself reports comes back
// unchanged in reply->result.
std::int32_t EmulatorCommLibrary::ResultCall(const wire::Request& request, std::int32_t failure) {
    const std::optional<wire::Reply> reply = Call(request, posix::DeadlineIn(kCallDeadline));
    return reply ? reply->result : failure;
}

// No value means that the daemon did not answer, an empty list that no unit matches. Both callers
// turn either case into 0.
std::optional<std::vector<std::uint32_t>> EmulatorCommLibrary::Family(UnitSelector family) {
    wire::Request request;
    request.type = MessageType::kListFamily;
    request.selector = family.selector;
    request.flag = family.flag;
    std::optional<wire::Reply> reply = Call(request, posix::DeadlineIn(kCallDeadline));
    if (!reply) {
        return std::nullopt;
    }
    return std::move(reply->serials);
}

std::int32_t EmulatorCommLibrary::GetConnectNum(UnitSelector family) {
    const auto serials = Family(family);
    return serials ? static_cast<std::int32_t>(serials->size()) : 0;
}

std::int32_t EmulatorCommLibrary::GetSerial(std::span<std::uint32_t> serials, UnitSelector family) {
    const auto found = Family(family);
    if (!found) {
        return 0;
    }
    // The smaller of the two sizes keeps the copy inside the caller's span. With 3 units and room
    // for 2, two serials are written and 2 is returned, not 3.
    const std::size_t count = std::min(found->size(), serials.size());
    std::copy_n(found->begin(), count, serials.begin());
    return static_cast<std::int32_t>(count);
}

std::int32_t EmulatorCommLibrary::OpenUSBComm(std::uint32_t serial) {
    wire::Request request;
    request.type = MessageType::kOpen;
    request.serial = serial;
    return ResultCall(request, kCommUsbOpenError);
}

std::int32_t EmulatorCommLibrary::CloseComm(std::uint32_t serial) {
    wire::Request request;
    request.type = MessageType::kClose;
    request.serial = serial;
    return ResultCall(request, kCommUsbOpenError);
}

std::int32_t EmulatorCommLibrary::ClearCommBuf(std::uint32_t serial, std::int32_t direction) {
    wire::Request request;
    request.type = MessageType::kClear;
    request.serial = serial;
    request.direction = direction;
    return ResultCall(request, kCommUsbOpenError);
}

std::int32_t EmulatorCommLibrary::SendComm(std::uint32_t serial, ByteView frame) {
    // Checked here so that a frame the protocol cannot carry gets the send error without a call to
    // the daemon.
    if (frame.empty() || frame.size() > wire::kMaxFrameBytes) {
        return kCommSendError;
    }
    wire::Request request;
    request.type = MessageType::kSend;
    request.serial = serial;
    request.frame.assign(frame.begin(), frame.end());
    const std::optional<wire::Reply> reply = Call(request, posix::DeadlineIn(kCallDeadline));
    return reply ? reply->result : kCommSendError;
}

std::int32_t EmulatorCommLibrary::RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                                           std::int32_t timeout) {
    if (buffer.empty()) {
        return kCommReceivedSizeInvalid;
    }
    // A time-out of 700 becomes 600 and gives the call 605 seconds; -3 becomes 0 and leaves the 5
    // seconds of margin. The margin lets the daemon's own time-out answer arrive before this side
    // gives up.
    const std::int32_t seconds = std::clamp(timeout, 0, kMaxReceiveTimeoutSeconds);
    wire::Request request;
    request.type = MessageType::kReceive;
    request.serial = serial;
    // Limited before the cast, so a very large buffer cannot wrap to a small capacity in 32 bits.
    request.capacity =
        static_cast<std::uint32_t>(std::min<std::size_t>(buffer.size(), wire::kMaxFrameBytes));
    request.timeout = seconds;
    const std::optional<wire::Reply> reply =
        Call(request, posix::DeadlineIn(std::chrono::seconds(seconds) + kReceiveMargin));
    if (!reply) {
        return kCommReceiveTimeout;
    }
    // Negative results are error codes; from here on the result is a byte count, which makes the
    // cast to an unsigned size below valid.
    if (reply->result < 0) {
        return reply->result;
    }
    // The daemon was told the capacity, but the reply is still measured before copying: it must
    // fit the buffer, and the count returned must equal the bytes delivered. Otherwise nothing is
    // copied.
    if (reply->frame.size() > buffer.size() ||
        static_cast<std::size_t>(reply->result) != reply->frame.size()) {
        return kCommReceivedSizeInvalid;
    }
    std::copy(reply->frame.begin(), reply->frame.end(), buffer.begin());
    return reply->result;
}

}  // namespace vonnet::emu
