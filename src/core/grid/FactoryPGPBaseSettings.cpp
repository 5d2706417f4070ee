/*
 * Builds the base unit's own settings group for two kinds of model, from the UINF section and for
 * one of them also from GSMP. Both Build methods fetch their sections before creating a row, so a
 * missing section raises before anything is built. Rows appear in the order of the Add calls, and
 * coded values pass through small lookups that return an empty text for an unknown code.
 */
#include "core/grid/FactoryPGPBaseSettings.h"

#include <utility>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/BaseGroupRows.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

namespace {

constexpr std::int32_t kNoUINF = 1200;
constexpr std::int32_t kNoGSMP = 1101;

// A missing or non-numeric UNITS arrives as 0 through KeyInt and so shows as Celsius; numbers
// other than 0 and 1 leave the value blank.
std::string TemperatureUnit(std::int32_t units) {
    switch (units) {
        case 0:
            return LoadResString(ids::kCelsius);
        case 1:
            return LoadResString(ids::kFahrenheit);
        default:
            return {};
    }
}

// Named because Build also compares against it to decide on the user ID row.
constexpr std::int32_t kAuthPap = 1;

std::string AuthenticationType(std::int32_t auth) {
    switch (auth) {
        case 0:
            return LoadResString(ids::kAuthTypeNone);
        case kAuthPap:
            return LoadResString(ids::kAuthTypePap);
        case 2:
            return LoadResString(ids::kAuthTypeChap);
        default:
            return {};
    }
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPBaseSettings_LX900W::Build(
    const SettingsHistory& history) const {
    // Looked up without GetUINF, so that a missing UINF reports this group's own code.
    const XmlNode& uinf = RequireSection(history.FindSection("UINF"), kNoUINF);
    GroupRows group(ids::kBaseSettingsGroup);
    group.Add(ids::kBaseNameLabel, KeyText(uinf, "NAME"));
    group.Add(ids::kBaseDescriptionLabel, KeyText(uinf, "DESC"));
    group.Add(ids::kTemperatureUnitLabel, TemperatureUnit(KeyInt(uinf, "UNITS")));
    return group.Take();
}

std::unique_ptr<PUPGPBase> FactoryPGPBaseSettings_LX900MBS::Build(
    const SettingsHistory& history) const {
    const XmlNode& uinf = history.GetUINF();
    // UINF is fetched first, so its failure is the one reported when both sections are missing.
    const XmlNode& gsmp = RequireSection(history.GetGSMP(), kNoGSMP);
    GroupRows group(ids::kBaseSettingsGroup);
    group.Add(ids::kBaseNameLabel, KeyText(uinf, "NAME"));
    group.Add(ids::kTemperatureUnitLabel, TemperatureUnit(KeyInt(uinf, "UNITS")));

    GroupRows mobile(ids::kMobileDataLabel);
    mobile.Add(ids::kApnLabel, KeyText(gsmp, "APNAME"));
    const std::int32_t auth = KeyInt(gsmp, "AUTH");
    mobile.Add(ids::kAuthTypeLabel, AuthenticationType(auth));
    // The user ID is shown for PAP only; the password (APPW) never.
    if (auth == kAuthPap) {
        mobile.Add(ids::kApnUserLabel, KeyText(gsmp, "APID"));
    }
    // The sub-group must be complete by now: its rows move into the group and mobile is left
    // empty.
    group.AddGroup(std::move(mobile));

    group.Add(ids::kSmsLabel, FormatOnOff(KeyInt(uinf, "SMSEN")));
    group.Add(ids::kGpsLabel, FormatOnOff(KeyInt(gsmp, "GPS")));
    return group.Take();
}

}  // namespace vonnet
