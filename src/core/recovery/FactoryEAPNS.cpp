#include "core/recovery/FactoryEAPNS.h"

#include <array>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

constexpr std::array kKeys{
    Text("APNAME", &CmdEAPNS::SetAPNAME, 5000),
    Text("APID", &CmdEAPNS::SetAPID, 5001),
    Text("APPW", &CmdEAPNS::SetAPPW, 5002),
    Number("AUTH", &CmdEAPNS::SetAUTH, 5003),
};

}  // namespace

std::shared_ptr<CmdEAPNS> FactoryEAPNS::Create(const SettingsHistory& history) const {
    const XmlNode* section = history.GetGSMP();
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdEAPNS>();
    ApplyKeys(*section, *cmd, kKeys);
    // Can be judged only after ApplyKeys: a section may exist and still fill nothing.
    if (cmd->request.empty()) {
        return nullptr;
    }
    return cmd;
}

}  // namespace vonnet
