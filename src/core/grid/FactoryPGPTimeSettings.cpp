#include "core/grid/FactoryPGPTimeSettings.h"

#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr int kGroupLabel = 2005;
constexpr int kZoneLabel = 2013;
constexpr int kSummerTimeLabel = 2025;
constexpr int kDateFormatLabel = 2014;
constexpr int kSyncLabel = 2015;
constexpr int kSntpLabel = 2016;

constexpr std::int32_t kNoNSRV = 4301;

GroupRows TimeRows(const XmlNode& dtim) {
    GroupRows group(kGroupLabel);
    group.Add(kZoneLabel, KeyText(dtim, "ZONE"));
    group.Add(kSummerTimeLabel, FormatSummerTime(KeyText(dtim, "DST")));
    group.Add(kDateFormatLabel, FormatDateFormat(KeyText(dtim, "FORM")));
    group.Add(kSyncLabel, FormatOnOff(KeyInt(dtim, "SYNC")));
    return group;
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPTimeSettings::Build(const SettingsHistory& history) const {
    const XmlNode& dtim = history.GetDTIM();
    const XmlNode& nsrv = RequireSection(history.GetNSRV(), kNoNSRV);
    GroupRows group = TimeRows(dtim);
    group.Add(kSntpLabel, KeyText(nsrv, "SNTP1"));
    return group.Take();
}

std::unique_ptr<PUPGPBase> FactoryPGPTimeSettings_LX900MBS::Build(
    const SettingsHistory& history) const {
    return TimeRows(history.GetDTIM()).Take();
}

}  // namespace vonnet
