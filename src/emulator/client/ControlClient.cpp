#include "emulator/client/ControlClient.h"

#include <chrono>
#include <optional>

#include "core/base/Format.h"

namespace vonnet::emu {

using wire::MessageType;
using wire::OutcomeStatus;

namespace {

// Every control request is answered at once; the daemon only waits for units' replies,
// which no control request does.
constexpr std::chrono::seconds kControlDeadline{10};

// The text is kept only for a refusal, since in a successful reply it is no error message (Dump's
// reply carries the dump there).
ControlOutcome FromReply(const wire::Reply& reply) {
    return {reply.status, reply.status == OutcomeStatus::kOk ? std::string() : reply.text};
}

// The wait as the request carries it; none when it is out of range.
std::optional<std::uint32_t> WaitField(std::chrono::milliseconds after) {
    if (after.count() < 0 || after.count() > std::int64_t{wire::kMaxWaitMilliseconds}) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(after.count());
}

ControlOutcome WaitOutOfRange(std::chrono::milliseconds after) {
    return {OutcomeStatus::kUsage,
            FormatText("a plug or unplug waits from 0 to %u ms, not %d ms",
                       {static_cast<std::int64_t>(wire::kMaxWaitMilliseconds),
                        static_cast<std::int64_t>(after.count())})};
}

}  // namespace

ControlClient::ControlClient(std::string socketPath) : connection_(std::move(socketPath)) {}

ControlOutcome ControlClient::ConnectionFailure() {
    return {OutcomeStatus::kFailed, connection_.error()};
}

// An ok outcome here means only that a matching reply arrived. The caller still has to look at
// reply.status for the daemon's own verdict.
ControlOutcome ControlClient::Exchange(const wire::Request& request, wire::Reply& reply) {
    if (connection_.Exchange(request, reply, posix::DeadlineIn(kControlDeadline)) !=
        ExchangeStatus::kOk) {
        return ConnectionFailure();
    }
    return {};
}

ControlOutcome ControlClient::Plug(std::string_view model, std::optional<std::uint32_t> serial,
                                   const std::vector<std::string>& options, std::uint32_t& plugged,
                                   std::chrono::milliseconds after) {
    const std::optional<std::uint32_t> wait = WaitField(after);
    if (!wait) {
        return WaitOutOfRange(after);
    }
    wire::Request request;
    request.type = MessageType::kPlug;
    request.model = std::string(model);
    request.hasSerial = serial.has_value();
    request.serial = serial.value_or(0);
    request.args = options;
    request.after = *wait;
    wire::Reply reply;
    ControlOutcome outcome = Exchange(request, reply);
    if (!outcome.ok()) {
        return outcome;
    }
    if (reply.status == OutcomeStatus::kOk) {
        plugged = reply.serial;
    }
    return FromReply(reply);
}

ControlOutcome ControlClient::Unplug(std::uint32_t serial, std::chrono::milliseconds after) {
    const std::optional<std::uint32_t> wait = WaitField(after);
    if (!wait) {
        return WaitOutOfRange(after);
    }
    wire::Request request;
    request.type = MessageType::kUnplug;
    request.serial = serial;
    request.after = *wait;
    wire::Reply reply;
    ControlOutcome outcome = Exchange(request, reply);
    return outcome.ok() ? FromReply(reply) : outcome;
}

ControlOutcome ControlClient::List(std::vector<wire::UnitEntry>& units) {
    wire::Request request;
    request.type = MessageType::kList;
    wire::Reply reply;
    ControlOutcome outcome = Exchange(request, reply);
    if (outcome.ok()) {
        // Replaces what units held rather than appending; a failed exchange leaves it untouched.
        units = std::move(reply.units);
    }
    return outcome;
}

ControlOutcome ControlClient::Dump(std::uint32_t serial, bool json, bool showSecrets,
                                   std::string& text) {
    wire::Request request;
    request.type = MessageType::kDump;
    request.serial = serial;
    request.json = json;
    request.showSecrets = showSecrets;
    wire::Reply reply;
    ControlOutcome outcome = Exchange(request, reply);
    if (!outcome.ok()) {
        return outcome;
    }
    // reply.text has two meanings, the dump when the status is kOk and the error otherwise, so the
    // status decides whether it goes to text or into the outcome.
    if (reply.status == OutcomeStatus::kOk) {
        text = std::move(reply.text);
        return {};
    }
    return FromReply(reply);
}

ControlOutcome ControlClient::Fault(std::uint32_t serial, const std::vector<std::string>& args) {
    wire::Request request;
    request.type = MessageType::kFault;
    request.serial = serial;
    request.args = args;
    wire::Reply reply;
    ControlOutcome outcome = Exchange(request, reply);
    return outcome.ok() ? FromReply(reply) : outcome;
}

ControlOutcome ControlClient::Trace(bool follow,
                                    const std::function<bool(const std::string&)>& line) {
    wire::Request request;
    request.type = MessageType::kTrace;
    request.follow = follow;
    if (connection_.SendRequest(request, posix::DeadlineIn(kControlDeadline)) !=
        ExchangeStatus::kOk) {
        return ConnectionFailure();
    }
    while (true) {
        wire::Reply reply;
        // Following waits for as long as the units are quiet.
        const posix::Deadline deadline =
            follow ? posix::Deadline() : posix::DeadlineIn(kControlDeadline);
        const ExchangeStatus status = connection_.ReadReply(reply, deadline);
        if (status != ExchangeStatus::kOk) {
            // A daemon that stops while it is followed ends the trace, not in failure; one
            // that turned the follower away never began it.
            return follow && status != ExchangeStatus::kRefused ? ControlOutcome{}
                                                                : ConnectionFailure();
        }
        if (reply.type == MessageType::kTraceEnd) {
            return {};
        }
        if (reply.type != MessageType::kTraceLine) {
            connection_.Disconnect();
            return {OutcomeStatus::kFailed, "the daemon answered the trace out of step"};
        }
        if (!line(reply.text)) {
            connection_.Disconnect();
            return {};
        }
    }
}

ControlOutcome ControlClient::Stop() {
    wire::Request request;
    request.type = MessageType::kStop;
    wire::Reply reply;
    ControlOutcome outcome = Exchange(request, reply);
    if (!outcome.ok()) {
        return outcome;
    }
    if (reply.status != OutcomeStatus::kOk) {
        return FromReply(reply);
    }
    // The kOk reply only acknowledges the request; the hang-up shows that it was carried out. This
    // wait has a fresh 10 seconds of its own, on top of those the exchange was allowed.
    if (!connection_.WaitForHangUp(posix::DeadlineIn(kControlDeadline))) {
        return {OutcomeStatus::kFailed, "the daemon did not stop in time"};
    }
    return {};
}

}  // namespace vonnet::emu
