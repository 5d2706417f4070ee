#include "core/recovery/FactoryWNETP.h"

#include <array>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

// Every key is required: the section is written whole or not at all.
constexpr std::array kKeys{
    Required(Text("IP", &CmdNETP::SetIP, 6001), 6000),
    Required(Text("MASK", &CmdNETP::SetMASK, 6003), 6002),
    Required(Text("GW", &CmdNETP::SetGW, 6005), 6004),
    Required(Text("DNS1", &CmdNETP::SetDNS1, 6007), 6006),
    Required(Text("DNS2", &CmdNETP::SetDNS2, 6009), 6008),
    Required(Number("DHCP", &CmdNETP::SetDHCP, 6011), 6010),
    Required(Text("PW", &CmdNETP::SetPW, 6013), 6012),
};

}  // namespace

std::shared_ptr<CmdWNETP> FactoryWNETP::Create(const SettingsHistory& history) const {
    const XmlNode* section = history.GetNETP();
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdWNETP>();
    // No test for an empty request follows, unlike in FactoryWENCD, whose keys are optional.
    ApplyKeys(*section, *cmd, kKeys);
    return cmd;
}

}  // namespace vonnet
