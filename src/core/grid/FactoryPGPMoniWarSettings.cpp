/*
 * Builds one group from two sections of the history, CURP for sending current values and WARP for
 * alarms. Both Build methods call BuildMoniWar with their model and the two codes for a missing
 * section. The model decides which rows exist and how route 2 reads. Both sections are required
 * before the first row is added, and the finished group leaves through Take.
 */
#include "core/grid/FactoryPGPMoniWarSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

enum class Model { LX900W, LX900MBS };

// The INT keys hold minutes.
std::string MinutesInterval(std::int32_t minutes) {
    // Widened before multiplying, since a large minute count times 60 could overflow 32 bits; 10
    // minutes become 600 seconds.
    return FormatInterval(static_cast<std::int64_t>(minutes) * 60);
}

std::string CurrentSendMethod(std::int32_t route, Model model) {
    switch (route) {
        case 0:
            return LoadResString(ids::kCurrentByEMail);
        case 1:
            return LoadResString(ids::kCurrentByFtp);
        case 2:
            // Route 2 has a text on one model only; on the other it reads as empty, like an
            // unknown route.
            return model == Model::LX900W ? LoadResString(ids::kCurrentNotSent) : std::string();
        default:
            return {};
    }
}

std::unique_ptr<PUPGPBase> BuildMoniWar(const SettingsHistory& history, Model model,
                                        std::int32_t noCurpCode, std::int32_t noWarpCode) {
    const XmlNode& curp = RequireSection(history.GetCURP(), noCurpCode);
    const XmlNode& warp = RequireSection(history.GetWARP(), noWarpCode);
    const std::int32_t curpEnable = KeyInt(curp, "ENABLE");
    const std::int32_t curpInterval = KeyInt(curp, "INT");
    const std::int32_t warpEnable = KeyInt(warp, "ENABLE");
    const std::int32_t warpInterval = KeyInt(warp, "INT");
    const std::int32_t curpRoute = KeyInt(curp, "ROUTE");
    const bool lx900w = model == Model::LX900W;

    GroupRows group(ids::kMoniWarSettingsGroup);
    if (lx900w) {
        group.Add(ids::kMonitoringLabel, FormatOnOff(curpEnable));
        // Monitoring runs at the current value interval, or at the alarm interval when
        // alarm monitoring is on and its interval is shorter.
        std::int32_t monitoring = curpInterval;
        // With a current interval of 10 and an alarm interval of 5, the row shows 5 minutes while
        // alarms are on and 10 while they are off. Equal intervals leave the value unchanged.
        if (warpEnable != 0 && warpInterval < monitoring) {
            monitoring = warpInterval;
        }
        group.Add(ids::kMonitoringIntervalLabel, MinutesInterval(monitoring));
    }
    // Sending counts as on for exactly the two routes that name a transport, so route 2 and
    // unknown values show as off.
    group.Add(ids::kCurrentSendLabel, FormatOnOff(curpRoute == 0 || curpRoute == 1));
    group.Add(ids::kCurrentIntervalLabel, MinutesInterval(curpInterval));
    group.Add(ids::kCurrentMethodLabel, CurrentSendMethod(curpRoute, model));
    group.Add(ids::kCurrentToLabel, KeyText(curp, "TO1"));
    group.Add(ids::kCurrentSubjectLabel, KeyText(curp, "SBJ"));
    // An optional key: without BIND the row is left out instead of showing a default as if it were
    // a setting.
    if (const auto bind = FindKeyInt(curp, "BIND")) {
        group.Add(ids::kCurrentAttachLabel, FormatOnOff(*bind));
    }
    group.Add(ids::kCurrentFileLabel, FormatFileNameTemplate(KeyText(curp, "FNAME")));
    group.Add(ids::kCurrentFolderLabel, KeyText(curp, "DIR"));

    group.Add(ids::kAlarmLabel, FormatOnOff(warpEnable));
    if (lx900w) {
        group.Add(ids::kAlarmIntervalLabel, MinutesInterval(warpInterval));
    }
    // Unlike current values, alarms count as sent for route 0 alone.
    group.Add(ids::kAlarmSendLabel, FormatOnOff(KeyInt(warp, "ROUTE") == 0));
    static constexpr std::array<std::string_view, 4> kTo = {"TO1", "TO2", "TO3", "TO4"};
    static constexpr std::array<std::string_view, 4> kConditions = {"FN1", "FN2", "FN3", "FN4"};
    // The label ids are computed by adding n, so the four recipient labels must have consecutive
    // ids, and so must the four condition labels. A recipient row is added even when its text is
    // empty, but a condition row needs its FN key to exist.
    for (int n = 0; n < 4; ++n) {
        const auto index = static_cast<std::size_t>(n);
        group.Add(ids::kAlarmTo1Label + n, KeyText(warp, kTo[index]));
        if (const auto conditions = FindKeyInt(warp, kConditions[index])) {
            group.Add(ids::kSendCondition1Label + n, FormatAlarmConditions(*conditions));
        }
    }
    group.Add(ids::kAlarmSubjectLabel, KeyText(warp, "SBJ"));
    group.Add(ids::kAlarmCommentLabel, KeyText(warp, "BODY"));
    if (const auto contact = FindKeyInt(warp, "EXT")) {
        group.Add(ids::kContactOutputLabel, FormatAlarmConditions(*contact));
    }
    return group.Take();
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPMoniWarSettings_LX900W::Build(
    const SettingsHistory& history) const {
    return BuildMoniWar(history, Model::LX900W, 2400, 2401);
}

std::unique_ptr<PUPGPBase> FactoryPGPMoniWarSettings_LX900MBS::Build(
    const SettingsHistory& history) const {
    return BuildMoniWar(history, Model::LX900MBS, 2300, 2301);
}

}  // namespace vonnet
