#include "core/grid/FactoryPGPRecSendSettings.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/base/StringTable.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr int kGroupLabel = 2012;
constexpr int kEnableLabel = 2084;
constexpr int kTimeModeLabel = 2237;
constexpr int kIntervalLabel = 2240;
constexpr int kFirstSendTimeLabel = 2085;  // .. 2092
constexpr int kRouteLabel = 2103;
constexpr int kFileLabel = 2104;
constexpr int kToLabel = 2105;
constexpr int kSubjectLabel = 2106;
constexpr int kFolderLabel = 2107;
constexpr int kFirstRangeLabel = 2244;

constexpr std::int32_t kNoSUCP = 4500;

std::string SendRoute(std::int32_t route) {
    switch (route) {
        case 0:
            return LoadResString(2101);
        case 1:
            return LoadResString(2102);
        default:
            return {};
    }
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPRecSendSettings::Build(const SettingsHistory& history) const {
    const XmlNode* sucp = history.GetSUCP();
    if (sucp == nullptr) {
        return nullptr;
    }
    return BuildGroup(*sucp);
}

std::unique_ptr<PUPGPBase> FactoryPGPRecSendSettings::BuildGroup(const XmlNode& sucp) {
    GroupRows group(kGroupLabel);
    group.Add(kEnableLabel, FormatOnOff(KeyInt(sucp, "ENABLE")));
    if (const auto evt0 = FindKeyText(sucp, "EVT0")) {
        group.Add(kTimeModeLabel, FormatSendTimeMode(*evt0));
        if (SendsByInterval(*evt0)) {
            group.Add(kIntervalLabel, FormatSendInterval(*evt0));
        }
    }
    static constexpr std::array<std::string_view, 8> kSendTimes = {"EVT1", "EVT2", "EVT3", "EVT4",
                                                                   "EVT5", "EVT6", "EVT7", "EVT8"};
    for (std::size_t n = 0; n < kSendTimes.size(); ++n) {
        group.Add(kFirstSendTimeLabel + static_cast<int>(n),
                  FormatSendTime(KeyText(sucp, kSendTimes[n])));
    }
    group.Add(kRouteLabel, SendRoute(KeyInt(sucp, "ROUTE")));
    group.Add(kFileLabel, FormatFileNameTemplate(KeyText(sucp, "FNAME")));
    group.Add(kToLabel, KeyText(sucp, "TO1"));
    group.Add(kSubjectLabel, KeyText(sucp, "SBJ"));
    group.Add(kFolderLabel, KeyText(sucp, "DIR"));
    return group.Take();
}

std::unique_ptr<PUPGPBase> FactoryPGPRecSendSettings_LX900MBS::Build(
    const SettingsHistory& history) const {
    const XmlNode& sucp = RequireSection(history.GetSUCP(), kNoSUCP);
    std::unique_ptr<PUPGPBase> group = BuildGroup(sucp);
    if (const auto range = FindKeyInt(sucp, "DRNG")) {
        group->AddSubItem(MakeReadOnlyRow(LoadResString(kFirstRangeLabel),
                                          LoadResString(*range != 0 ? 2245 : 2246)));
    }
    return group;
}

}  // namespace vonnet
