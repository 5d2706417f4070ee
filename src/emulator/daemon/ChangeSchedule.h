// The plugs and unplugs a daemon carries out later (`plug --after`, `unplug --after`): each
// due at a time of the daemon's delay clock, taken out in the order of their times, and those
// of one time in the order they came. Only the data: the rack decides what a change does and
// keeps a waiting plug's serial number from other units, and the daemon's loop says when.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "emulator/daemon/DelayClock.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu {

struct ScheduledChange {
    enum class Kind : std::uint8_t { kPlug, kUnplug };

    Kind kind = Kind::kPlug;
    std::uint32_t serial = 0;
    // Which unit: the number of the plug that makes it. A unit plugged again under the same
    // serial is another unit, which an unplug meant for the first leaves alone.
    std::uint64_t plug = 0;
    Model model = Model::LX900NW;  // what a plug makes
    UnitOptions options;
};

class ChangeSchedule {
  public:
    // Changes waiting at once; the units one daemon holds bound the plugs among them.
    static constexpr std::size_t kMaxPending = 1024;

    // False, with nothing added, when kMaxPending changes are waiting already.
    bool Add(ClockTime due, ScheduledChange change);
    // When the earliest change is due; none when nothing waits.
    std::optional<ClockTime> NextDue() const;
    // Takes out every change due at now or before, in the order they are to be carried out.
    std::vector<ScheduledChange> TakeDue(ClockTime now);
    // Drops every change; how many there were.
    std::size_t Cancel();

    // The plug waiting to make a unit of this serial, none when none waits; valid until the
    // schedule changes.
    const ScheduledChange* PendingPlug(std::uint32_t serial) const;
    // The serial numbers the waiting plugs hold.
    std::vector<std::uint32_t> PlugSerials() const;
    std::size_t size() const { return changes_.size(); }

  private:
    // A multimap keeps the changes of one time in the order they were added.
    std::multimap<ClockTime, ScheduledChange> changes_;
};

}  // namespace vonnet::emu
