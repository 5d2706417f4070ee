#include "core/recovery/FactoryWGSMP.h"

#include <array>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

constexpr std::array kKeys{
    Text("SMS1", &CmdGSMP::SetSMS1, 5900),     Text("SMS2", &CmdGSMP::SetSMS2, 5901),
    Number("SMSEN", &CmdGSMP::SetSMSEN, 5902), Text("SMSPW", &CmdGSMP::SetSMSPW, 5903),
    Number("GPS", &CmdGSMP::SetGPS, 5904),
};

}  // namespace

std::shared_ptr<CmdWGSMP> FactoryWGSMP_LX900MBS::Create(const SettingsHistory& history) const {
    const XmlNode* section = history.GetGSMP();
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdWGSMP>();
    ApplyKeys(*section, *cmd, kKeys);
    // The section also holds the access point keys that FactoryEAPNS reads, so it can exist
    // without filling any key of this table.
    if (cmd->request.empty()) {
        return nullptr;
    }
    return cmd;
}

}  // namespace vonnet
