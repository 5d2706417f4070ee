// The units one daemon holds, and every operation on them, one at a time (one mutex). A
// reply delay is waited out with the mutex released, so a slow unit holds up only the
// client waiting for it.
//
// Links. A link is opened by one client connection (one process of the USB library) and
// only that connection may use it; a connection that ends closes the links it left open.
// Another connection opening a unit whose link is open gets -22, as a unit already claimed
// by another program would give, and using a link this connection has not opened gets -22
// throughout, as a unit answers on a link that is not open.
//
// Gone units. A unit that is not (or no longer) plugged, whether pulled with Unplug or by
// its own unplug-after fault, answers as the unit module has a vanished unit answer: -22
// to open (and to close and clearing), -25 to sending, -28 to receiving.
//
// Scheduled changes. A plug or unplug given a wait is carried out that long later on the
// rack's clock, when the daemon's loop calls RunDueChanges; until then the plug's unit is
// not listed, and its serial number is held for it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/CommLibrary.h"
#include "core/text/Bytes.h"
#include "emulator/daemon/ChangeSchedule.h"
#include "emulator/daemon/DelayClock.h"
#include "emulator/unit/EmulatedUnit.h"
#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu {

class TraceLog;

using ConnectionId = std::uint64_t;

struct ControlReply {
    wire::OutcomeStatus status = wire::OutcomeStatus::kOk;
    std::string text;  // the error, or the output (a dump)
};

class UnitRack {
  public:
    explicit UnitRack(TraceLog& trace, std::shared_ptr<DelayClock> clock = SteadyDelayClock());
    ~UnitRack();
    UnitRack(const UnitRack&) = delete;
    UnitRack& operator=(const UnitRack&) = delete;

    // Control. Plug gives the serial in serial; without one asked for, a serial of the
    // model's device type whose low 17 bits no plugged unit has, nor one waiting to be
    // plugged, and no unit plugged lately had. With a wait (at most
    // wire::kMaxWaitMilliseconds) the unit is plugged that long from now, and Unplug pulls
    // the unit out that long from now, the one plugged or waiting to be plugged now: one
    // gone by then, or replaced by another of its serial, is left as it is.
    ControlReply Plug(std::string_view model, std::optional<std::uint32_t> requested,
                      std::span<const std::string> options, std::uint32_t& serial,
                      std::chrono::milliseconds after = {});
    ControlReply Unplug(std::uint32_t serial, std::chrono::milliseconds after = {});
    std::vector<wire::UnitEntry> List() const;
    ControlReply Dump(std::uint32_t serial, bool json, bool showSecrets) const;
    ControlReply Fault(std::uint32_t serial, std::span<const std::string> args);

    // The USB library's calls, for the client connection that makes them.
    std::vector<std::uint32_t> Family(UnitSelector family) const;
    std::int32_t Open(std::uint32_t serial, ConnectionId connection);
    std::int32_t Close(std::uint32_t serial, ConnectionId connection);
    std::int32_t Clear(std::uint32_t serial, std::int32_t direction, ConnectionId connection);
    std::int32_t Send(std::uint32_t serial, ByteView frame, ConnectionId connection);
    // Waits the unit's reply delay, up to timeout seconds (-28 when the reply would come
    // later; it then stays pending until the next clearing). A reply above capacity is
    // discarded with -27.
    std::int32_t Receive(std::uint32_t serial, std::uint32_t capacity, std::int32_t timeoutSeconds,
                         ConnectionId connection, Bytes& reply);

    // Closes the links the connection left open.
    void Release(ConnectionId connection);

    // The scheduled changes, for the daemon's loop: when the next is due on the rack's
    // clock (none when nothing waits), and carrying out every change due at now.
    std::optional<ClockTime> NextChangeDue() const;
    void RunDueChanges(ClockTime now);

    // Ends every wait for a reply (with -28), refuses further waits and changes, and cancels
    // the scheduled changes; how many it cancelled.
    std::size_t Stop();

  private:
    struct Slot {
        std::shared_ptr<EmulatedUnit> unit;
        std::optional<ConnectionId> link;  // the connection whose link is open
        std::uint64_t plug = 0;            // the number of the plug that made it
    };

    Slot* Find(std::uint32_t serial);
    const Slot* Find(std::uint32_t serial) const;
    // The slot when this connection's link to the unit is open.
    Slot* Linked(std::uint32_t serial, ConnectionId connection);
    // Removes a unit whose unplug-after fault has run out.
    void RemoveIfGone(std::uint32_t serial);
    std::uint32_t ChooseSerial(Model model, std::span<const std::uint32_t> reserved);
    // Checks a plug's serial against the units plugged and those waiting to be; the
    // refusal, or none.
    std::optional<ControlReply> RefusePlug(std::uint32_t serial,
                                           std::span<const std::uint32_t> reserved) const;
    void Insert(Model model, std::uint32_t serial, UnitOptions options, std::uint64_t plug);
    ControlReply Schedule(std::chrono::milliseconds after, ScheduledChange change);
    void Note(std::uint32_t serial, const std::string& text);

    TraceLog& trace_;
    const std::shared_ptr<DelayClock> clock_;
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::map<std::uint32_t, Slot> units_;
    bool stopping_ = false;
    std::uint32_t nextLowBits_ = 1;  // where ChooseSerial looks first
    ChangeSchedule schedule_;
    std::uint64_t plugs_ = 0;  // plugs ever taken, each one's number
};

}  // namespace vonnet::emu
