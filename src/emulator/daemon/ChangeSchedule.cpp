#include "emulator/daemon/ChangeSchedule.h"

#include <utility>

namespace vonnet::emu {

bool ChangeSchedule::Add(ClockTime due, ScheduledChange change) {
    if (changes_.size() >= kMaxPending) {
        return false;
    }
    changes_.emplace(due, std::move(change));
    return true;
}

std::optional<ClockTime> ChangeSchedule::NextDue() const {
    if (changes_.empty()) {
        return std::nullopt;
    }
    return changes_.begin()->first;
}

std::vector<ScheduledChange> ChangeSchedule::TakeDue(ClockTime now) {
    std::vector<ScheduledChange> due;
    const auto end = changes_.upper_bound(now);
    for (auto it = changes_.begin(); it != end; ++it) {
        due.push_back(std::move(it->second));
    }
    changes_.erase(changes_.begin(), end);
    return due;
}

std::size_t ChangeSchedule::Cancel() {
    const std::size_t count = changes_.size();
    changes_.clear();
    return count;
}

const ScheduledChange* ChangeSchedule::PendingPlug(std::uint32_t serial) const {
    for (const auto& [due, change] : changes_) {
        if (change.kind == ScheduledChange::Kind::kPlug && change.serial == serial) {
            return &change;
        }
    }
    return nullptr;
}

std::vector<std::uint32_t> ChangeSchedule::PlugSerials() const {
    std::vector<std::uint32_t> serials;
    for (const auto& [due, change] : changes_) {
        if (change.kind == ScheduledChange::Kind::kPlug) {
            serials.push_back(change.serial);
        }
    }
    return serials;
}

}  // namespace vonnet::emu
