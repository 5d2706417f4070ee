/*
 * Builds the time settings group from DTIM. TimeRows makes the rows that both models share, and
 * the first Build adds the SNTP server from NSRV before taking the group.
 */
#include "core/grid/FactoryPGPTimeSettings.h"

#include "core/base/StringIds.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr std::int32_t kNoNSRV = 4301;

GroupRows TimeRows(const XmlNode& dtim) {
    GroupRows group(ids::kTimeSettingsGroup);
    group.Add(ids::kTimeZoneLabel, KeyText(dtim, "ZONE"));
    group.Add(ids::kSummerTimeLabel, FormatSummerTime(KeyText(dtim, "DST")));
    group.Add(ids::kDateFormatLabel, FormatDateFormat(KeyText(dtim, "FORM")));
    group.Add(ids::kClockSyncLabel, FormatOnOff(KeyInt(dtim, "SYNC")));
    return group;
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPTimeSettings::Build(const SettingsHistory& history) const {
    const XmlNode& dtim = history.GetDTIM();
    // Checked before any row is made. DTIM arrives as a reference and needs no such check here.
    const XmlNode& nsrv = RequireSection(history.GetNSRV(), kNoNSRV);
    GroupRows group = TimeRows(dtim);
    group.Add(ids::kSntpServerLabel, KeyText(nsrv, "SNTP1"));
    return group.Take();
}

std::unique_ptr<PUPGPBase> FactoryPGPTimeSettings_LX900MBS::Build(
    const SettingsHistory& history) const {
    // NSRV is not consulted, so its absence does not matter for this model.
    return TimeRows(history.GetDTIM()).Take();
}

}  // namespace vonnet
