#include "core/recovery/FactoryWCURP.h"

#include <array>
#include <cstddef>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

constexpr std::array kKeysLX900W{
    Number("ENABLE", &CmdCURP::SetENABLE, 5200), Number("ROUTE", &CmdCURP::SetROUTE, 5201),
    Number("INT", &CmdCURP::SetINT, 5202),       Text("SBJ", &CmdCURP::SetSBJ, 5203),
    Text("TO1", &CmdCURP::SetTO1, 5204),         Text("ATTACH", &CmdCURP::SetATTACH, 5205),
    Text("DIR", &CmdCURP::SetDIR, 5206),         Text("FNAME", &CmdCURP::SetFNAME, 5207),
    Number("BIND", &CmdCURP::SetBIND, 5208),
};

// The codes are those of the LX900W table minus 100, so a refused BIND gives 5108 here and 5208
// there. Only ROUTE has an extra function, LeaveOutTwo; the other table has none for it.
constexpr std::array kKeysLX900MBS{
    Number("ENABLE", &CmdCURP::SetENABLE, 5100),
    Number("ROUTE", &CmdCURP::SetROUTE, 5101, &LeaveOutTwo),
    Number("INT", &CmdCURP::SetINT, 5102),
    Text("SBJ", &CmdCURP::SetSBJ, 5103),
    Text("TO1", &CmdCURP::SetTO1, 5104),
    Text("ATTACH", &CmdCURP::SetATTACH, 5105),
    Text("DIR", &CmdCURP::SetDIR, 5106),
    Text("FNAME", &CmdCURP::SetFNAME, 5107),
    Number("BIND", &CmdCURP::SetBIND, 5108),
};

// N is deduced from the table, so a table may gain or lose rows without a change here. The rules
// name setters of CmdCURP and are applied to a CmdWCURP.
template <std::size_t N>
std::shared_ptr<CmdWCURP> MakeWCURP(const SettingsHistory& history,
                                    const std::array<KeyRule<CmdCURP>, N>& keys) {
    const XmlNode* section = history.GetCURP();
    if (section == nullptr) {
        return nullptr;
    }
    auto cmd = std::make_shared<CmdWCURP>();
    ApplyKeys(*section, *cmd, keys);
    return cmd;
}

}  // namespace

std::shared_ptr<CmdWCURP> FactoryWCURP_LX900W::Create(const SettingsHistory& history) const {
    return MakeWCURP(history, kKeysLX900W);
}

std::shared_ptr<CmdWCURP> FactoryWCURP_LX900MBS::Create(const SettingsHistory& history) const {
    return MakeWCURP(history, kKeysLX900MBS);
}

}  // namespace vonnet
