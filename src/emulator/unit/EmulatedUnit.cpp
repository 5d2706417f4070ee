// The endpoint of an emulated unit: the library's calls on one unit, with the faults it has
// been told to show laid over the unit's own answers.
#include "emulator/unit/EmulatedUnit.h"

#include <map>
#include <mutex>
#include <vector>

#include "core/protocol/Frame.h"
#include "emulator/unit/CommandHandlers.h"
#include "emulator/unit/FaultPlan.h"
#include "emulator/unit/FrameTrace.h"
#include "emulator/unit/ModelTable.h"
#include "emulator/unit/UnitCore.h"
#include "emulator/unit/UnitDump.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu {

namespace {

// The library's receive buffer: no request frame can be larger.
constexpr std::size_t kLargestFrame = 65536;

// The reply waiting for the next Receive, with what the trace says about it.
struct PendingReply {
    Bytes frame;
    std::string name;
    ParamMap entries;
    std::string note;
};

// The bytes before the first ':' of a payload, when it has one.
std::optional<std::string> CommandNameOf(const Bytes& payload) {
    for (std::size_t i = 0; i < payload.size(); ++i) {
        if (payload[i] == ':') {
            return std::string(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return std::nullopt;
}

// A reply with a wrong checksum: the last byte of a T2 frame's checksum changed.
void SpoilChecksum(Bytes& frame) {
    if (!frame.empty()) {
        frame.back() = static_cast<std::uint8_t>(frame.back() + 1);
    }
}

}  // namespace

struct EmulatedUnit::State {
    State(Model model, std::uint32_t serial, UnitOptions options)
        : unit(model, serial, std::move(options)) {}

    // The reply to one request frame the unit has taken; none when the frame is not one the
    // unit can read (the sender then waits in vain, as with a real unit).
    std::optional<PendingReply> Answer(ByteView frame);
    emu::Answer AnswerRequest(const DecodedPayload& request);
    // Hands out the pending reply through the reply faults and counts it for unplug-after.
    std::int32_t Deliver(Bytes& reply);
    // Counts one exchange used up for unplug-after.
    void CountExchange();

    void Trace(std::string line) {
        if (sink) {
            lines.push_back(std::move(line));
        }
    }

    mutable std::mutex mutex;
    UnitCore unit;
    FaultPlan faults;
    bool open = false;
    bool gone = false;
    std::optional<PendingReply> pending;
    std::map<std::string, std::uint32_t, std::less<>> exchanges;
    std::function<void(const std::string&)> sink;
    // Trace lines of the call in progress, handed to the sink once the lock is released so
    // that a sink may call back into the unit.
    std::vector<std::string> lines;
};

namespace {

// Runs one endpoint call under the unit's lock, then hands its trace lines to the sink.
template <typename UnitState, typename Call>
auto Locked(UnitState& state, Call&& call) {
    std::vector<std::string> lines;
    std::function<void(const std::string&)> sink;
    auto emit = [&] {
        for (const std::string& line : lines) {
            sink(line);
        }
    };
    std::unique_lock lock(state.mutex);
    auto result = call();
    lines.swap(state.lines);
    sink = state.sink;
    lock.unlock();
    if (sink) {
        emit();
    }
    return result;
}

}  // namespace

emu::Answer EmulatedUnit::State::AnswerRequest(const DecodedPayload& request) {
    if (const auto forced = faults.TakeStatus(request.name)) {
        return emu::Answer{forced->status, forced->detail, {}, "status fault"};
    }
    if (request.name == "WDTIM" && ModelTakesCommand(unit.model, request.name)) {
        if (faults.TakeDtimBusy()) {
            return emu::Answer{kStatusDtimBusy, kDetailDtimBusy, {}, "dtim-busy fault"};
        }
        if (faults.TakePower()) {
            return emu::Answer{kStatusPower, kDetailPower, {}, "power fault"};
        }
    }
    return HandleRequest(unit, request.name, request.entries, faults.CorruptsStore(request.name));
}

std::optional<PendingReply> EmulatedUnit::State::Answer(ByteView frame) {
    Bytes payload;
    if (const int code = ExtractPayload(frame, payload); code != 0) {
        Trace(TraceEvent(unit.serial, true,
                         "frame not readable (" + std::to_string(code) + "), no reply"));
        return std::nullopt;
    }
    const std::optional<std::string> name = CommandNameOf(payload);
    if (!name) {
        Trace(TraceEvent(unit.serial, true, "payload without a command name, no reply"));
        return std::nullopt;
    }
    ++exchanges[*name];

    DecodedPayload request;
    emu::Answer answer;
    if (const int code = DecodePayload(payload, request); code != 0) {
        Trace(TraceReceived(unit.serial, *name, {},
                            "entries do not decode (" + std::to_string(code) + ")"));
        answer = emu::Answer{kStatusSettings, kDetailMalformed, {}, "malformed request"};
    } else {
        Trace(TraceReceived(unit.serial, request.name, request.entries));
        answer = AnswerRequest(request);
    }
    answer.entries.insert_or_assign("STATUS", StatusText(answer.status, answer.detail));
    return PendingReply{EncodeFrame(*name, answer.entries), *name, std::move(answer.entries),
                        std::move(answer.note)};
}

void EmulatedUnit::State::CountExchange() {
    if (faults.CountExchange()) {
        gone = true;
        open = false;
        pending.reset();
        Trace(TraceEvent(unit.serial, false, "unplugged after its last exchange"));
    }
}

std::int32_t EmulatedUnit::State::Deliver(Bytes& reply) {
    PendingReply answer = std::move(*pending);
    pending.reset();
    std::string note = answer.note;
    const auto addNote = [&](const std::string& more) {
        note += (note.empty() ? "" : "; ") + more;
    };
    if (faults.TakeChecksum()) {
        SpoilChecksum(answer.frame);
        addNote("checksum fault");
    }
    if (faults.TakeTruncate()) {
        const std::size_t whole = answer.frame.size();
        answer.frame.resize(whole / 2);
        addNote("truncate fault: " + std::to_string(answer.frame.size()) + " of " +
                std::to_string(whole) + " bytes");
    }
    Trace(TraceSent(unit.serial, answer.name, answer.entries, note));
    reply = std::move(answer.frame);
    CountExchange();
    return static_cast<std::int32_t>(reply.size());
}

EmulatedUnit::EmulatedUnit(Model model, std::uint32_t serial, UnitOptions options)
    : state_(std::make_unique<State>(model, serial, std::move(options))) {}

EmulatedUnit::~EmulatedUnit() = default;

Model EmulatedUnit::model() const {
    return state_->unit.model;
}

std::uint32_t EmulatedUnit::serial() const {
    return state_->unit.serial;
}

std::int32_t EmulatedUnit::Open() {
    return Locked(*state_, [&]() -> std::int32_t {
        if (state_->gone) {
            return kCommUsbOpenError;
        }
        state_->open = true;
        return 0;
    });
}

void EmulatedUnit::Close() {
    Locked(*state_, [&] {
        State& s = *state_;
        s.open = false;
        s.pending.reset();
        if (s.unit.area.bracketOpen()) {
            s.Trace(TraceEvent(s.unit.serial, true,
                               "link closed: SAVE bracket of " +
                                   std::to_string(s.unit.area.bracketBytes()) +
                                   " bytes discarded"));
            s.unit.area.DiscardBracket();
        }
        return 0;
    });
}

void EmulatedUnit::ClearBuffers(std::int32_t /*direction*/) {
    // The unit answers a request as it takes it, so the only data waiting is its reply.
    Locked(*state_, [&] {
        state_->pending.reset();
        return 0;
    });
}

std::int32_t EmulatedUnit::Send(ByteView frame) {
    return Locked(*state_, [&]() -> std::int32_t {
        State& s = *state_;
        if (s.gone) {
            return kCommSendError;
        }
        if (!s.open) {
            return kCommUsbOpenError;
        }
        if (frame.empty() || frame.size() > kLargestFrame) {
            return kCommSendError;
        }
        if (s.faults.TakeBusy()) {
            s.Trace(TraceEvent(s.unit.serial, true, "busy fault: frame not taken"));
            return kCommBusy;
        }
        s.pending = s.Answer(frame);
        return 0;
    });
}

std::int32_t EmulatedUnit::Receive(Bytes& reply) {
    return Locked(*state_, [&]() -> std::int32_t {
        State& s = *state_;
        if (s.gone) {
            return kCommReceiveTimeout;
        }
        if (!s.open) {
            return kCommUsbOpenError;
        }
        if (s.faults.TakeTimeout()) {
            if (s.pending) {
                s.Trace(TraceSent(s.unit.serial, s.pending->name, s.pending->entries,
                                  "timeout fault: reply lost"));
                s.pending.reset();
                s.CountExchange();
            } else {
                s.Trace(TraceEvent(s.unit.serial, false, "timeout fault"));
            }
            return kCommReceiveTimeout;
        }
        if (!s.pending) {
            return kCommReceiveTimeout;
        }
        return s.Deliver(reply);
    });
}

std::uint32_t EmulatedUnit::ReplyDelayMilliseconds() const {
    std::lock_guard lock(state_->mutex);
    return state_->faults.delayMilliseconds();
}

bool EmulatedUnit::Gone() const {
    std::lock_guard lock(state_->mutex);
    return state_->gone;
}

std::string EmulatedUnit::SetFault(std::span<const std::string> args) {
    return Locked(*state_, [&] {
        State& s = *state_;
        std::vector<std::string_view> takes;
        // The unit's own commands in its model's order, for the fault to name and list.
        for (const std::string_view command : ModelCommands(s.unit.model)) {
            if (UnitTakesCommand(s.unit, command)) {
                takes.push_back(command);
            }
        }
        std::string error = s.faults.Set(args, takes);
        if (error.empty() && s.faults.exchangesLeft() == 0u && !s.gone) {
            s.gone = true;
            s.open = false;
            s.pending.reset();
            s.Trace(TraceEvent(s.unit.serial, false, "unplugged"));
        }
        return error;
    });
}

void EmulatedUnit::Dump(std::ostream& out, bool json, bool showSecrets) const {
    std::lock_guard lock(state_->mutex);
    const State& s = *state_;
    WriteDump(out, DumpInput{s.unit, s.exchanges, s.faults.Describe(), s.open, s.gone}, json,
              showSecrets);
}

void EmulatedUnit::SetTraceSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(state_->mutex);
    state_->sink = std::move(sink);
}

void EmulatedUnit::SetUtcSource(std::function<std::int64_t()> utcNow) {
    std::lock_guard lock(state_->mutex);
    state_->unit.clock.SetSource(std::move(utcNow));
}

}  // namespace vonnet::emu
