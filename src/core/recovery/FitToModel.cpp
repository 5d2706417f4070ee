#include "core/recovery/FitToModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/recovery/FactoryWSETF.h"

namespace vonnet {

namespace {

// The count fields of header and group blocks are single bytes: a table numbers at most
// 255 groups, and a group 255 repeaters and 255 remote units. Keeping more would wrap the
// count and make the written table unreadable.
constexpr std::size_t kMaxCount = 255;

// Lets the fitting steps report drops without testing whether the caller asked for a list.
class DropLog {
  public:
    // The list stays the caller's and must outlive the log. Null turns logging off, and entries
    // already in the list are kept.
    explicit DropLog(std::vector<FitDrop>* drops) : drops_(drops) {}

    void Group(std::size_t group, FitDropReason reason) const {
        if (drops_ != nullptr) {
            drops_->push_back({FitDropKind::Group, reason, group, 0, 0, 0, 0});
        }
    }

    // A template so that repeaters and remote units share it; the block needs only unitNumber and
    // unitSerial.
    template <typename Unit>
    void Block(FitDropKind kind, std::size_t group, std::size_t unit, const Unit& block,
               FitDropReason reason, std::uint32_t weight) const {
        if (drops_ != nullptr) {
            drops_->push_back(
                {kind, reason, group, unit, block.unitNumber(), block.unitSerial(), weight});
        }
    }

  private:
    std::vector<FitDrop>* drops_;
};

// Order matters here, since the walk stops at the first unit that does not fit instead of looking
// for smaller ones. With a limit of 32 and a sum of 31, a unit of weight 2 makes 33 and ends the
// walk, and a later unit of weight 1 is dropped too although it would have fitted.
void FitRemotes(RegGroup& group, std::size_t groupIndex, const FactoryWSETF& model,
                const DropLog& log) {
    std::vector<RegRemote>& remotes = group.remotes();
    std::vector<RegRemote> kept;
    // The walk ends once the sum passes a 32-bit limit, so 64 bits never wrap.
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < remotes.size(); ++i) {
        const std::uint32_t weight = model.RemoteWeight(remotes[i]);
        sum += weight;
        std::optional<FitDropReason> walkEnd;
        // The sum is tested first, so a unit that breaks both limits is logged as
        // RemoteNumberLimit.
        if (sum > model.RemoteNumbersPerGroup()) {
            walkEnd = FitDropReason::RemoteNumberLimit;
        } else if (weight > model.RemoteUnitLimit()) {
            walkEnd = FitDropReason::RemoteUnitLimit;
        } else if (weight != 0 && kept.size() == kMaxCount) {
            // Units of weight 0 are exempt because they would not be kept, so they need no place
            // in the count.
            walkEnd = FitDropReason::CountFieldLimit;
        }
        if (walkEnd.has_value()) {
            log.Block(FitDropKind::Remote, groupIndex, i, remotes[i], *walkEnd, weight);
            for (std::size_t j = i + 1; j < remotes.size(); ++j) {
                log.Block(FitDropKind::Remote, groupIndex, j, remotes[j],
                          FitDropReason::FollowsRemoteLimit, 0);
            }
            break;
        }
        // A weight of 0 leaves the sum as it was, so such a unit cannot end the walk and the units
        // behind it still get their chance.
        if (weight == 0) {
            log.Block(FitDropKind::Remote, groupIndex, i, remotes[i],
                      FitDropReason::RemoteNotAccepted, 0);
            continue;
        }
        // Moving out of the old vector is fine here, as this element is not read again before the
        // vector is replaced.
        kept.push_back(std::move(remotes[i]));
    }
    remotes = std::move(kept);
}

void FitRepeaters(RegGroup& group, std::size_t groupIndex, const FactoryWSETF& model,
                  const DropLog& log) {
    std::vector<RegRepeater>& repeaters = group.repeaters();
    // The smaller of the two limits decides: 5 per group and 20 overall give 5, so of 7 repeaters
    // those at index 5 and 6 go.
    const std::size_t modelLimit =
        std::min<std::size_t>(model.RepeatersPerGroup(), model.RepeaterLimit());
    const std::size_t limit = std::min(modelLimit, kMaxCount);
    if (repeaters.size() <= limit) {
        return;
    }
    for (std::size_t i = limit; i < repeaters.size(); ++i) {
        // The two reasons part only when the model allows more than 255. With a model limit of
        // 300, indices 255 to 299 are logged as CountFieldLimit and those from 300 on as
        // RepeaterLimit.
        const FitDropReason reason =
            i < modelLimit ? FitDropReason::CountFieldLimit : FitDropReason::RepeaterLimit;
        log.Block(FitDropKind::Repeater, groupIndex, i, repeaters[i], reason, 0);
    }
    repeaters.erase(repeaters.begin() + static_cast<std::ptrdiff_t>(limit), repeaters.end());
}

}  // namespace

void FitRegistrationToModel(RegInfoHeader& table, const FactoryWSETF& model,
                            std::vector<FitDrop>* drops) {
    const DropLog log(drops);
    std::vector<RegGroup>& groups = table.groups();

    // Groups beyond the limit go before empty ones: an empty group among the first ones
    // still takes its place.
    const std::size_t modelGroups = model.MaxGroups();
    const std::size_t maxGroups = std::min(modelGroups, kMaxCount);
    if (groups.size() > maxGroups) {
        for (std::size_t g = maxGroups; g < groups.size(); ++g) {
            log.Group(g,
                      g < modelGroups ? FitDropReason::CountFieldLimit : FitDropReason::GroupLimit);
        }
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(maxGroups), groups.end());
    }

    // The groups kept so far still stand at their original places.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Remote units come before repeaters, which also fixes the order of their entries in the
        // drop list.
        FitRemotes(groups[g], g, model, log);
        FitRepeaters(groups[g], g, model, log);
    }

    std::vector<RegGroup> kept;
    kept.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Catches groups that arrived empty as well as those that lost everything above. A group
        // with only repeaters stays. Since survivors move to a second vector, g is still the
        // original index when it is logged.
        if (groups[g].remotes().empty() && groups[g].repeaters().empty()) {
            log.Group(g, FitDropReason::EmptyGroup);
            continue;
        }
        kept.push_back(std::move(groups[g]));
    }
    groups = std::move(kept);

    // The writer trusts the count fields, so they must say what is left. Every count is at
    // most 255 by now.
    table.setGroupCount(static_cast<std::uint8_t>(groups.size()));
    for (RegGroup& group : groups) {
        group.setRepeaterCount(static_cast<std::uint8_t>(group.repeaters().size()));
        group.setRemoteCount(static_cast<std::uint8_t>(group.remotes().size()));
    }
}

std::string_view FitDropReasonName(FitDropReason reason) {
    // There is no default case, so a compiler that checks enum switches can point out a reason
    // added without a name.
    switch (reason) {
        case FitDropReason::GroupLimit:
            return "group-limit";
        case FitDropReason::RemoteNotAccepted:
            return "weight-0";
        case FitDropReason::RemoteNumberLimit:
            return "number-limit";
        case FitDropReason::RemoteUnitLimit:
            return "unit-limit";
        case FitDropReason::FollowsRemoteLimit:
            return "after-limit";
        case FitDropReason::RepeaterLimit:
            return "repeater-limit";
        case FitDropReason::EmptyGroup:
            return "empty-group";
        case FitDropReason::CountFieldLimit:
            return "count-field";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return "unknown";
}

}  // namespace vonnet
