#include "core/recovery/FactoryWUINF.h"

#include <array>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

constexpr std::array kKeys{
    Text("NAME", &CmdUINF::SetNAME, 6900),
    Number("UNITS", &CmdUINF::SetUNITS, 6901),
    Text("DESC", &CmdUINF::SetDESC, 6902),
};

}  // namespace

std::shared_ptr<CmdWUINF> FactoryWUINF::Create(const SettingsHistory& history) const {
    const XmlNode& section = history.GetUINF();
    auto cmd = std::make_shared<CmdWUINF>();
    ApplyKeys(section, *cmd, kKeys);
    // This can be judged only after ApplyKeys, which fills the request from the section.
    if (cmd->request.empty()) {
        return nullptr;
    }
    return cmd;
}

}  // namespace vonnet
