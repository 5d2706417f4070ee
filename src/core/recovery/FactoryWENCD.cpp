#include "core/recovery/FactoryWENCD.h"

#include <array>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

constexpr std::array kKeys{
    Number("MAIL", &CmdENCD::SetMAIL, 5700),
    Number("FTP", &CmdENCD::SetFTP, 5701),
};

}  // namespace

std::shared_ptr<CmdRENCD> FactoryWENCD::CreateRead() const {
    return std::make_shared<CmdRENCD>();
}

std::shared_ptr<CmdWENCD> FactoryWENCD::Create(const SettingsHistory& history) const {
    const XmlNode* section = history.GetENCD();
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdWENCD>();
    ApplyKeys(*section, *cmd, kKeys);
    // Keeps a command without keys from reaching the caller when the section filled nothing.
    if (cmd->request.empty()) {
        return nullptr;
    }
    return cmd;
}

}  // namespace vonnet
