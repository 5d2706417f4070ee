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

UnitRack::Slot* UnitRack::Linked(std::uint32_t serial, ConnectionId connection) {
    Slot* slot = Find(serial);
    return slot != nullptr && slot->link == connection ? slot : nullptr;
}

void UnitRack::Note(std::uint32_t serial, const std::string& text) {
    trace_.Add(FormatSerial(serial) + " " + text);
}

void UnitRack::RemoveIfGone(std::uint32_t serial) {
    const Slot* slot = Find(serial);
    if (slot != nullptr && slot->unit->Gone()) {
        units_.erase(serial);
        Note(serial, "unplugged: its unplug-after fault ran out");
    }
}

std::uint32_t UnitRack::ChooseSerial(Model model) {
    const std::uint32_t type = std::uint32_t{ModelDeviceType(model)} & 0x7F;
    // The low bits go round rather than back to the lowest free ones, so a unit just pulled
    // out does not hand its serial number to the next one plugged in: a program still
    // holding the old unit's number would reach a stranger.
    for (std::uint32_t tried = 0; tried < kLowBitsMask; ++tried) {
        const std::uint32_t low = nextLowBits_;
        nextLowBits_ = low == kLowBitsMask ? 1 : low + 1;
        const bool taken = std::any_of(units_.begin(), units_.end(), [&](const auto& entry) {
            return (entry.first & kLowBitsMask) == low;
        });
        if (!taken) {
            return (type << 17) | low;
        }
    }
    return 0;  // more units than the daemon ever holds
}

ControlReply UnitRack::Plug(std::string_view model, std::optional<std::uint32_t> requested,
                            std::span<const std::string> options, std::uint32_t& serial) {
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
    std::lock_guard lock(mutex_);
    if (units_.size() >= wire::kMaxUnits) {
        return {OutcomeStatus::kFailed,
                FormatText("the daemon holds %u units already; unplug one first",
                           {static_cast<std::int64_t>(wire::kMaxUnits)})};
    }
    const std::uint32_t chosen = requested ? *requested : ChooseSerial(*parsed);
    if (Find(chosen) != nullptr) {
        return {OutcomeStatus::kFailed,
                "a unit with serial " + FormatSerial(chosen) + " is already plugged"};
    }
    auto unit = std::make_shared<EmulatedUnit>(*parsed, chosen, unitOptions);
    TraceLog& trace = trace_;
    // The unit's lines begin with its serial number already.
    unit->SetTraceSink([&trace](const std::string& line) { trace.Add(line); });
    units_.emplace(chosen, Slot{std::move(unit), std::nullopt});
    Note(chosen, "plugged " + std::string(ModelName(*parsed)));
    serial = chosen;
    return {};
}

ControlReply UnitRack::Unplug(std::uint32_t serial) {
    std::lock_guard lock(mutex_);
    if (units_.erase(serial) == 0) {
        return NoSuchUnit(serial);
    }
    Note(serial, "unplugged");
    return {};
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
    if (slot == nullptr || (slot->link && *slot->link != connection)) {
        return kCommUsbOpenError;
    }
    const std::int32_t result = slot->unit->Open();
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
        if (slot.link == connection) {
            slot.unit->Close();
            slot.link.reset();
            Note(serial, "link closed: its client went away");
        }
    }
}

void UnitRack::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeUp_.notify_all();
}

}  // namespace vonnet::emu
