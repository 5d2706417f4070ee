#include "emulator/daemon/UnitRack.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <utility>

#include "core/base/Format.h"
#include "core/identity/Serial.h"
#include "emulator/daemon/TraceLog.h"

namespace vonnet::emu {

using wire::OutcomeStatus;

namespace {

// The bits below the device type (bits 17-23) that tell units of one model apart.
constexpr std::uint32_t kLowBitsMask = (1u << 17) - 1;

constexpr Model kModels[] = {Model::LX900NW,  Model::LX900AW, Model::LX900DC,
                             Model::LX900MBS, Model::LX900C,  Model::LX900GSM};

std::string ModelList() {
    std::string list;
    for (const Model model : kModels) {
        if (!list.empty()) {
            list += ", ";
        }
        list += ModelName(model);
    }
    return list;
}

ControlReply NoSuchUnit(std::uint32_t serial) {
    return {OutcomeStatus::kFailed, "no unit with serial " + FormatSerial(serial) + " is plugged"};
}

std::optional<ControlReply> RefuseWait(std::chrono::milliseconds after) {
    if (after.count() < 0 || after.count() > std::int64_t{wire::kMaxWaitMilliseconds}) {
        return ControlReply{OutcomeStatus::kUsage,
                            FormatText("a plug or unplug waits from 0 to %u ms, not %d ms",
                                       {static_cast<std::int64_t>(wire::kMaxWaitMilliseconds),
                                        static_cast<std::int64_t>(after.count())})};
    }
    return std::nullopt;
}

std::string Joined(std::span<const std::string> args) {
    std::string text;
    for (const std::string& arg : args) {
        if (!text.empty()) {
            text += ' ';
        }
        text += arg;
    }
    return text;
}

}  // namespace

UnitRack::UnitRack(TraceLog& trace, std::shared_ptr<DelayClock> clock)
    : trace_(trace), clock_(std::move(clock)) {}

UnitRack::~UnitRack() = default;

UnitRack::Slot* UnitRack::Find(std::uint32_t serial) {
    const auto it = units_.find(serial);
    return it == units_.end() ? nullptr : &it->second;
}

const UnitRack::Slot* UnitRack::Find(std::uint32_t serial) const {
    const auto it = units_.find(serial);
    return it == units_.end() ? nullptr : &it->second;
}

// A null result means an unknown serial, a closed link or another connection's link. Send and
// Receive call Find first, because they answer a missing unit with a different code.
UnitRack::Slot* UnitRack::Linked(std::uint32_t serial, ConnectionId connection) {
    Slot* slot = Find(serial);
    return slot != nullptr && slot->link == connection ? slot : nullptr;
}

void UnitRack::Note(std::uint32_t serial, const std::string& text) {
    trace_.Add(FormatSerial(serial) + " " + text);
}

// Erasing the slot invalidates pointers to it, so callers must not use theirs after this call.
void UnitRack::RemoveIfGone(std::uint32_t serial) {
    const Slot* slot = Find(serial);
    if (slot != nullptr && slot->unit->Gone()) {
        units_.erase(serial);
        Note(serial, "unplugged: its unplug-after fault ran out");
    }
}

std::uint32_t UnitRack::ChooseSerial(Model model, std::span<const std::uint32_t> reserved) {
    const std::uint32_t type = std::uint32_t{ModelDeviceType(model)} & 0x7F;
    // The low bits go round rather than back to the lowest free ones, so a unit just pulled
    // out does not hand its serial number to the next one plugged in: a program still
    // holding the old unit's number would reach a stranger.
    for (std::uint32_t tried = 0; tried < kLowBitsMask; ++tried) {
        const std::uint32_t low = nextLowBits_;
        nextLowBits_ = low == kLowBitsMask ? 1 : low + 1;
        const bool taken =
            std::any_of(units_.begin(), units_.end(),
                        [&](const auto& entry) { return (entry.first & kLowBitsMask) == low; }) ||
            std::any_of(reserved.begin(), reserved.end(),
                        [&](std::uint32_t held) { return (held & kLowBitsMask) == low; });
        if (!taken) {
            return (type << 17) | low;
        }
    }
    return 0;  // more units than the daemon ever holds
}

std::optional<ControlReply> UnitRack::RefusePlug(std::uint32_t serial,
                                                 std::span<const std::uint32_t> reserved) const {
    if (Find(serial) != nullptr) {
        return ControlReply{OutcomeStatus::kFailed,
                            "a unit with serial " + FormatSerial(serial) + " is already plugged"};
    }
    if (std::find(reserved.begin(), reserved.end(), serial) != reserved.end()) {
        return ControlReply{OutcomeStatus::kFailed, "a unit with serial " + FormatSerial(serial) +
                                                        " is waiting to be plugged already"};
    }
    return std::nullopt;
}

void UnitRack::Insert(Model model, std::uint32_t serial, UnitOptions options, std::uint64_t plug) {
    auto unit = std::make_shared<EmulatedUnit>(model, serial, std::move(options));
    TraceLog& trace = trace_;
    // The unit's lines begin with its serial number already.
    unit->SetTraceSink([&trace](const std::string& line) { trace.Add(line); });
    units_.emplace(serial, Slot{std::move(unit), std::nullopt, plug});
}

ControlReply UnitRack::Schedule(std::chrono::milliseconds after, ScheduledChange change) {
    if (stopping_) {
        return {OutcomeStatus::kFailed, "the daemon is stopping"};
    }
    const std::uint32_t serial = change.serial;
    std::string note = change.kind == ScheduledChange::Kind::kPlug
                           ? "plugging " + std::string(ModelName(change.model))
                           : std::string("unplugging");
    note += " in " + std::to_string(after.count()) + " ms";
    if (!schedule_.Add(clock_->Now() + after, std::move(change))) {
        return {OutcomeStatus::kFailed,
                FormatText("%u plugs and unplugs are waiting already; let one happen first",
                           {static_cast<std::int64_t>(ChangeSchedule::kMaxPending)})};
    }
    Note(serial, note);
    return {};
}

ControlReply UnitRack::Plug(std::string_view model, std::optional<std::uint32_t> requested,
                            std::span<const std::string> options, std::uint32_t& serial,
                            std::chrono::milliseconds after) {
    const std::optional<Model> parsed = ParseModel(model);
    if (!parsed) {
        return {OutcomeStatus::kUsage,
                "unknown model '" + std::string(model) + "'; one of " + ModelList()};
    }
    UnitOptions unitOptions;
    if (std::string error = ParseUnitOptions(options, unitOptions); !error.empty()) {
        return {OutcomeStatus::kUsage, error};
    }
    if (requested && *requested == 0) {
        return {OutcomeStatus::kUsage, "serial 00000000 names no unit"};
    }
    if (std::optional<ControlReply> refused = RefuseWait(after)) {
        return *refused;
    }
    std::lock_guard lock(mutex_);
    const std::vector<std::uint32_t> reserved = schedule_.PlugSerials();
    if (units_.size() + reserved.size() >= wire::kMaxUnits) {
        const auto units = static_cast<std::int64_t>(wire::kMaxUnits);
        return {OutcomeStatus::kFailed,
                reserved.empty()
                    ? FormatText("the daemon holds %u units already; unplug one first", {units})
                    : FormatText("the daemon holds %u units already, %u of them waiting to be "
                                 "plugged; unplug one first",
                                 {units, static_cast<std::int64_t>(reserved.size())})};
    }
    const std::uint32_t chosen = requested ? *requested : ChooseSerial(*parsed, reserved);
    if (std::optional<ControlReply> refused = RefusePlug(chosen, reserved)) {
        return *refused;
    }
    const std::uint64_t plug = plugs_ + 1;
    if (after.count() > 0) {
        ScheduledChange change{ScheduledChange::Kind::kPlug, chosen, plug, *parsed,
                               std::move(unitOptions)};
        if (ControlReply scheduled = Schedule(after, std::move(change));
            scheduled.status != OutcomeStatus::kOk) {
            return scheduled;
        }
    } else {
        Insert(*parsed, chosen, std::move(unitOptions), plug);
        Note(chosen, "plugged " + std::string(ModelName(*parsed)));
    }
    plugs_ = plug;
    serial = chosen;
    return {};
}

ControlReply UnitRack::Unplug(std::uint32_t serial, std::chrono::milliseconds after) {
    if (std::optional<ControlReply> refused = RefuseWait(after)) {
        return *refused;
    }
    std::lock_guard lock(mutex_);
    if (after.count() > 0) {
        std::uint64_t plug = 0;
        if (const Slot* slot = Find(serial); slot != nullptr) {
            plug = slot->plug;
        } else if (const ScheduledChange* waiting = schedule_.PendingPlug(serial)) {
            plug = waiting->plug;
        } else {
            return NoSuchUnit(serial);
        }
        return Schedule(after, {ScheduledChange::Kind::kUnplug, serial, plug, {}, {}});
    }
    if (units_.erase(serial) == 0) {
        return NoSuchUnit(serial);
    }
    Note(serial, "unplugged");
    return {};
}

std::optional<ClockTime> UnitRack::NextChangeDue() const {
    std::lock_guard lock(mutex_);
    return schedule_.NextDue();
}

void UnitRack::RunDueChanges(ClockTime now) {
    std::lock_guard lock(mutex_);
    for (ScheduledChange& change : schedule_.TakeDue(now)) {
        if (change.kind == ScheduledChange::Kind::kPlug) {
            // Its serial was held for it: no other unit can have taken it.
            Insert(change.model, change.serial, std::move(change.options), change.plug);
            Note(change.serial,
                 "plugged " + std::string(ModelName(change.model)) + ", as scheduled");
            continue;
        }
        const Slot* slot = Find(change.serial);
        if (slot != nullptr && slot->plug == change.plug) {
            units_.erase(change.serial);
            Note(change.serial, "unplugged, as scheduled");
        } else {
            Note(change.serial, "scheduled unplug left out: the unit is gone already");
        }
    }
}

std::vector<wire::UnitEntry> UnitRack::List() const {
    std::lock_guard lock(mutex_);
    std::vector<wire::UnitEntry> list;
    for (const auto& [serial, slot] : units_) {
        list.push_back({serial, std::string(ModelName(slot.unit->model())), slot.link.has_value()});
    }
    return list;
}

ControlReply UnitRack::Dump(std::uint32_t serial, bool json, bool showSecrets) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = Find(serial);
    if (slot == nullptr) {
        return NoSuchUnit(serial);
    }
    std::ostringstream out;
    slot->unit->Dump(out, json, showSecrets);
    std::string text = out.str();
    // A dump that is too long is refused whole, since JSON cut in the middle could not be parsed.
    if (text.size() > wire::kMaxTextBytes) {
        return {OutcomeStatus::kFailed, "the unit's dump is larger than a message may be"};
    }
    return {OutcomeStatus::kOk, std::move(text)};
}

ControlReply UnitRack::Fault(std::uint32_t serial, std::span<const std::string> args) {
    std::lock_guard lock(mutex_);
    Slot* slot = Find(serial);
    if (slot == nullptr) {
        return NoSuchUnit(serial);
    }
    if (std::string error = slot->unit->SetFault(args); !error.empty()) {
        return {OutcomeStatus::kUsage, error};
    }
    Note(serial, "fault " + Joined(args));
    // The new fault may leave the unit gone at once; the command still reports success.
    RemoveIfGone(serial);
    return {};
}

std::vector<std::uint32_t> UnitRack::Family(UnitSelector family) const {
    std::lock_guard lock(mutex_);
    std::vector<std::uint32_t> serials;
    for (const auto& [serial, slot] : units_) {
        const UnitSelector selector = ModelSelector(slot.unit->model());
        if (selector.selector == family.selector && selector.flag == family.flag) {
            serials.push_back(serial);  // the map keeps them ascending
        }
    }
    return serials;
}

std::int32_t UnitRack::Open(std::uint32_t serial, ConnectionId connection) {
    std::lock_guard lock(mutex_);
    Slot* slot = Find(serial);
    // The connection that already holds the link passes this check, and the unit itself then
    // answers the repeated open.
    if (slot == nullptr || (slot->link && *slot->link != connection)) {
        return kCommUsbOpenError;
    }
    const std::int32_t result = slot->unit->Open();
    // The link is recorded only on success, so a failed first open leaves the unit free for any
    // connection.
    if (result == 0) {
        slot->link = connection;
    }
    RemoveIfGone(serial);
    return result;
}

std::int32_t UnitRack::Close(std::uint32_t serial, ConnectionId connection) {
    std::lock_guard lock(mutex_);
    Slot* slot = Linked(serial, connection);
    if (slot == nullptr) {
        return kCommUsbOpenError;
    }
    slot->unit->Close();
    slot->link.reset();
    return 0;
}

std::int32_t UnitRack::Clear(std::uint32_t serial, std::int32_t direction,
                             ConnectionId connection) {
    std::lock_guard lock(mutex_);
    Slot* slot = Linked(serial, connection);
    if (slot == nullptr) {
        return kCommUsbOpenError;
    }
    slot->unit->ClearBuffers(direction);
    return 0;
}

std::int32_t UnitRack::Send(std::uint32_t serial, ByteView frame, ConnectionId connection) {
    std::lock_guard lock(mutex_);
    if (Find(serial) == nullptr) {
        return kCommSendError;
    }
    Slot* slot = Linked(serial, connection);
    if (slot == nullptr) {
        return kCommUsbOpenError;
    }
    const std::int32_t result = slot->unit->Send(frame);
    RemoveIfGone(serial);
    return result;
}

std::int32_t UnitRack::Receive(std::uint32_t serial, std::uint32_t capacity,
                               std::int32_t timeoutSeconds, ConnectionId connection, Bytes& reply) {
    reply.clear();
    std::unique_lock lock(mutex_);
    if (Find(serial) == nullptr || stopping_) {
        return kCommReceiveTimeout;
    }
    Slot* slot = Linked(serial, connection);
    if (slot == nullptr) {
        return kCommUsbOpenError;
    }
    const std::shared_ptr<EmulatedUnit> unit = slot->unit;
    const std::chrono::milliseconds delay(unit->ReplyDelayMilliseconds());
    if (delay.count() > 0) {
        const std::chrono::milliseconds limit(std::int64_t{std::max(timeoutSeconds, 0)} * 1000);
        // The wait lets go of the mutex, so every other unit stays reachable meanwhile.
        clock_->WaitFor(lock, wakeUp_, std::min(delay, limit), [this] { return stopping_; });
        // A reply later than the time-out stays pending until the next clearing.
        if (stopping_ || delay > limit) {
            return kCommReceiveTimeout;
        }
        const Slot* now = Find(serial);
        if (now == nullptr || now->unit != unit) {
            return kCommReceiveTimeout;  // unplugged while the reply was on its way
        }
        if (now->link != connection) {
            return kCommUsbOpenError;  // the link was closed meanwhile
        }
    }
    const std::int32_t result = unit->Receive(reply);
    RemoveIfGone(serial);
    if (result < 0) {
        reply.clear();
        return result;
    }
    if (reply.size() > capacity || reply.size() > wire::kMaxFrameBytes) {
        reply.clear();
        return kCommReceivedSizeInvalid;
    }
    return static_cast<std::int32_t>(reply.size());
}

void UnitRack::Release(ConnectionId connection) {
    std::lock_guard lock(mutex_);
    for (auto& [serial, slot] : units_) {
        // An empty link equals no connection id, so units without an open link are passed over.
        // The unit stays plugged and can be opened by another connection.
        if (slot.link == connection) {
            slot.unit->Close();
            slot.link.reset();
            Note(serial, "link closed: its client went away");
        }
    }
}

std::size_t UnitRack::Stop() {
    std::size_t cancelled = 0;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        cancelled = schedule_.Cancel();
    }
    wakeUp_.notify_all();
    return cancelled;
}

}  // namespace vonnet::emu
