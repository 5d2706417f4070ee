#include "core/recovery/FactoryWWLAN.h"

#include <array>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

// The WEP and PSK setters refuse an empty text; an empty key of the history means that no
// such key is set, so it is not sent rather than failing the copy.
constexpr std::array kKeys{
    Required(Number("CH", &CmdWLAN::SetCH, 7201), 7200),
    Required(Text("SSID", &CmdWLAN::SetSSID, 7203), 7202),
    Required(Number("SEC", &CmdWLAN::SetSEC, 7205), 7204),
    Required(UnlessEmpty(Text("WEP", &CmdWLAN::SetWEP, 7207)), 7206),
    Required(UnlessEmpty(Text("PSK", &CmdWLAN::SetPSK, 7209)), 7208),
};

}  // namespace

std::shared_ptr<CmdWWLAN> FactoryWWLAN::Create(const SettingsHistory& history) const {
    const XmlNode* section = history.GetWLAN();
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdWWLAN>();
    ApplyKeys(*section, *cmd, kKeys);
    return cmd;
}

}  // namespace vonnet
