#include "core/grid/FactoryPGPBaseSettings.h"

#include <utility>

#include "core/base/StringTable.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr int kGroupLabel = 2004;
constexpr int kNameLabel = 2002;
constexpr int kDescriptionLabel = 2003;
constexpr int kUnitsLabel = 2118;
constexpr int kMobileDataLabel = 2109;
constexpr int kApnLabel = 2110;
constexpr int kAuthLabel = 2111;
constexpr int kUserIdLabel = 2117;
constexpr int kSmsLabel = 2112;
constexpr int kGpsLabel = 2113;

constexpr std::int32_t kNoUINF = 1200;
constexpr std::int32_t kNoGSMP = 1101;

std::string TemperatureUnit(std::int32_t units) {
    switch (units) {
        case 0:
            return LoadResString(2119);
        case 1:
            return LoadResString(2120);
        default:
            return {};
    }
}

constexpr std::int32_t kAuthPap = 1;

std::string AuthenticationType(std::int32_t auth) {
    switch (auth) {
        case 0:
            return LoadResString(2114);
        case kAuthPap:
            return LoadResString(2115);
        case 2:
            return LoadResString(2116);
        default:
            return {};
    }
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPBaseSettings_LX900W::Build(
    const SettingsHistory& history) const {
    // Looked up without GetUINF, so that a missing UINF reports this group's own code.
    const XmlNode& uinf = RequireSection(history.FindSection("UINF"), kNoUINF);
    GroupRows group(kGroupLabel);
    group.Add(kNameLabel, KeyText(uinf, "NAME"));
    group.Add(kDescriptionLabel, KeyText(uinf, "DESC"));
    group.Add(kUnitsLabel, TemperatureUnit(KeyInt(uinf, "UNITS")));
    return group.Take();
}

std::unique_ptr<PUPGPBase> FactoryPGPBaseSettings_LX900MBS::Build(
    const SettingsHistory& history) const {
    const XmlNode& uinf = history.GetUINF();
    const XmlNode& gsmp = RequireSection(history.GetGSMP(), kNoGSMP);
    GroupRows group(kGroupLabel);
    group.Add(kNameLabel, KeyText(uinf, "NAME"));
    group.Add(kUnitsLabel, TemperatureUnit(KeyInt(uinf, "UNITS")));

    GroupRows mobile(kMobileDataLabel);
    mobile.Add(kApnLabel, KeyText(gsmp, "APNAME"));
    const std::int32_t auth = KeyInt(gsmp, "AUTH");
    mobile.Add(kAuthLabel, AuthenticationType(auth));
    // The user ID is shown for PAP only; the password (APPW) never.
    if (auth == kAuthPap) {
        mobile.Add(kUserIdLabel, KeyText(gsmp, "APID"));
    }
    group.AddGroup(std::move(mobile));

    group.Add(kSmsLabel, FormatOnOff(KeyInt(uinf, "SMSEN")));
    group.Add(kGpsLabel, FormatOnOff(KeyInt(gsmp, "GPS")));
    return group.Take();
}

}  // namespace vonnet
