// Fitting a copy of a registration table to the limits of the base unit model it is written
// to, with an account of every group, repeater and remote unit left out and why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/registration/RegInfoHeader.h"

namespace vonnet {

class FactoryWSETF;

enum class FitDropKind { Group, Repeater, Remote };

enum class FitDropReason {
    // A group after the first MaxGroups.
    GroupLimit,
    // A remote unit of weight 0: the model does not accept its type.
    RemoteNotAccepted,
    // The remote unit at which the group's running sum of weights passed
    // RemoteNumbersPerGroup; it ends the walk.
    RemoteNumberLimit,
    // The remote unit whose own weight is above RemoteUnitLimit; it ends the walk.
    RemoteUnitLimit,
    // A remote unit after the one that ended the walk, whatever its own weight.
    FollowsRemoteLimit,
    // A repeater after the first RepeatersPerGroup (or RepeaterLimit) of its group.
    RepeaterLimit,
    // A group left with neither repeaters nor remote units.
    EmptyGroup,
    // A block beyond the 255 that an 8-bit count field of the table can number. Only a
    // model whose limits are above 255 reaches it.
    CountFieldLimit,
};

// One block left out. Indices are those of the table before fitting, so that the drop can
// be looked up in the history's own table, which fitting a copy leaves as it was.
struct FitDrop {
    FitDropKind kind = FitDropKind::Group;
    FitDropReason reason = FitDropReason::GroupLimit;
    std::size_t group = 0;
    // The repeater's or remote unit's place in its group; 0 for a group.
    std::size_t unit = 0;
    // The block's unitNumber and unitSerial; 0 for a group.
    std::uint8_t unitNumber = 0;
    std::uint32_t unitSerial = 0;
    // The remote unit's weight when the walk looked at it (RemoteNotAccepted,
    // RemoteNumberLimit, RemoteUnitLimit, CountFieldLimit); 0 otherwise.
    std::uint32_t weight = 0;

    friend bool operator==(const FitDrop&, const FitDrop&) = default;
};

// The fitting of FactoryWSETF::FitToModel with the model's constants and RemoteWeight:
// groups beyond MaxGroups go first; in each remaining group the remote units are walked in
// order with a running sum of their weights, and the walk ends at the first unit that takes
// the sum past RemoteNumbersPerGroup or whose weight is above RemoteUnitLimit (that unit and
// all after it go), units of weight 0 being dropped on the way; the first RepeatersPerGroup
// repeaters (and no more than RepeaterLimit) stay; then empty groups go; last the count
// fields of header and groups are set to what was kept. When drops is given, every block
// left out is appended to it, in the order of the steps.
void FitRegistrationToModel(RegInfoHeader& table, const FactoryWSETF& model,
                            std::vector<FitDrop>* drops);

// A stable ASCII name of the reason, for reports: "group-limit", "weight-0",
// "number-limit", "unit-limit", "after-limit", "repeater-limit", "empty-group",
// "count-field".
std::string_view FitDropReasonName(FitDropReason reason);

}  // namespace vonnet
