#include "core/recovery/FactoryWSUCP.h"

#include <array>
#include <string>
#include <string_view>

#include "core/base/ExceptionVNT.h"
#include "core/recovery/SectionKeys.h"
#include "core/text/Cp932.h"

namespace vonnet {

namespace {

using namespace section_keys;

constexpr std::int32_t kProbeSucceeded = 20000;
constexpr std::int32_t kProbeFailed = 6810;

constexpr std::array kKeysBeforeTimes{
    Number("ENABLE", &CmdSUCP::SetENABLE, 6800),
    Number("ROUTE", &CmdSUCP::SetROUTE, 6801),
    Text("SBJ", &CmdSUCP::SetSBJ, 6802),
    Text("TO1", &CmdSUCP::SetTO1, 6803),
};

constexpr std::array<std::string_view, 8> kSendingTimes{"EVT1", "EVT2", "EVT3", "EVT4",
                                                        "EVT5", "EVT6", "EVT7", "EVT8"};

constexpr std::array kKeysAfterTimes{
    Text("ATTACH", &CmdSUCP::SetATTACH, 6804),
    Text("DIR", &CmdSUCP::SetDIR, 6805),
    Text("FNAME", &CmdSUCP::SetFNAME, 6806),
};

// These keys have no setter and no limit: the text goes in as its code page 932 bytes.
void PutUnchecked(const XmlNode& section, std::string_view key, CmdWSUCP& cmd) {
    std::string text;
    if (SettingsHistory::GetKeyText(section, key, text)) {
        cmd.SetValue(key, ToCp932(text));
    }
}

}  // namespace

std::shared_ptr<CmdRSUCP> FactoryWSUCP::CreateRead() const {
    return std::make_shared<CmdRSUCP>();
}

std::shared_ptr<CmdWSUCP> FactoryWSUCP::Create(const SettingsHistory& history,
                                               const CmdRSUCP& read) const {
    const XmlNode* section = history.GetSUCP();
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdWSUCP>();
    ApplyKeys(*section, *cmd, kKeysBeforeTimes);
    for (const std::string_view key : kSendingTimes) {
        PutUnchecked(*section, key, *cmd);
    }
    ApplyKeys(*section, *cmd, kKeysAfterTimes);

    Require(read.resultCode() == kProbeSucceeded, "", kProbeFailed);
    // The probe's answer names the keys the unit knows: EVT0 and DRNG go only to a unit
    // that answered with them.
    for (const std::string_view key : {std::string_view("EVT0"), std::string_view("DRNG")}) {
        if (read.HasValue(key)) {
            PutUnchecked(*section, key, *cmd);
        }
    }
    return cmd;
}

}  // namespace vonnet
