/*
 * Builds the group for sending recorded data from the SUCP section. BuildGroup makes the rows
 * common to all models, and the two Build methods differ in how they treat a missing section: one
 * returns null, the other goes through RequireSection with its code. The second also appends a row
 * of its own after the common ones.
 */
#include "core/grid/FactoryPGPRecSendSettings.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr std::int32_t kNoSUCP = 4500;

std::string SendRoute(std::int32_t route) {
    switch (route) {
        case 0:
            return LoadResString(ids::kSendByEMail);
        case 1:
            return LoadResString(ids::kSendByFtp);
        default:
            return {};
    }
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPRecSendSettings::Build(const SettingsHistory& history) const {
    const XmlNode* sucp = history.GetSUCP();
    // Callers must be prepared for a null result here.
    if (sucp == nullptr) {
        return nullptr;
    }
    return BuildGroup(*sucp);
}

std::unique_ptr<PUPGPBase> FactoryPGPRecSendSettings::BuildGroup(const XmlNode& sucp) {
    GroupRows group(ids::kRecSendSettingsGroup);
    group.Add(ids::kRecSendEnableLabel, FormatOnOff(KeyInt(sucp, "ENABLE")));
    // EVT0 carries both the time mode and the interval. Without it neither row is added, and the
    // interval row also needs a mode that sends by interval.
    if (const auto evt0 = FindKeyText(sucp, "EVT0")) {
        group.Add(ids::kSendTimeModeLabel, FormatSendTimeMode(*evt0));
        if (SendsByInterval(*evt0)) {
            group.Add(ids::kSendIntervalLabel, FormatSendInterval(*evt0));
        }
    }
    static constexpr std::array<std::string_view, 8> kSendTimes = {"EVT1", "EVT2", "EVT3", "EVT4",
                                                                   "EVT5", "EVT6", "EVT7", "EVT8"};
    // All eight rows are added, whatever the mode and even for a missing or empty time. The label
    // ids must be consecutive, as EVT1 uses the first id and EVT8 the first plus 7.
    for (std::size_t n = 0; n < kSendTimes.size(); ++n) {
        group.Add(ids::kSendTime1Label + static_cast<int>(n),
                  FormatSendTime(KeyText(sucp, kSendTimes[n])));
    }
    group.Add(ids::kSendRouteLabel, SendRoute(KeyInt(sucp, "ROUTE")));
    group.Add(ids::kSendFileLabel, FormatFileNameTemplate(KeyText(sucp, "FNAME")));
    group.Add(ids::kSendToLabel, KeyText(sucp, "TO1"));
    group.Add(ids::kSendSubjectLabel, KeyText(sucp, "SBJ"));
    group.Add(ids::kSendFolderLabel, KeyText(sucp, "DIR"));
    return group.Take();
}

std::unique_ptr<PUPGPBase> FactoryPGPRecSendSettings_LX900MBS::Build(
    const SettingsHistory& history) const {
    const XmlNode& sucp = RequireSection(history.GetSUCP(), kNoSUCP);
    std::unique_ptr<PUPGPBase> group = BuildGroup(sucp);
    // Added directly to the finished group, since Take has already released it from GroupRows. Any
    // nonzero value selects the text for all data.
    if (const auto range = FindKeyInt(sucp, "DRNG")) {
        group->AddSubItem(MakeReadOnlyRow(
            ids::kFirstSendRangeLabel,
            LoadResString(*range != 0 ? ids::kSendAllData : ids::kSendDataAfterStart)));
    }
    return group;
}

}  // namespace vonnet
