#include "core/recovery/FactoryWDTIM.h"

#include <array>
#include <cstddef>
#include <optional>

#include "core/recovery/SectionKeys.h"

namespace vonnet {

namespace {

using namespace section_keys;

// The models spell "automatic correction on" differently: 2 on the LX-900NW and LX-900AW,
// 1 on the mobile-data models. Any non-zero history value means on.
std::optional<std::int32_t> SyncOnAsTwo(std::int32_t value) {
    // Both 1 and 2 in the history become 2. The optional is filled in either case, so this
    // function never leaves SYNC out.
    return value == 0 ? 0 : 2;
}

std::optional<std::int32_t> SyncOnAsOne(std::int32_t value) {
    // A history value of 2 becomes 1 here, so the spelling stored in the history does not matter.
    return value == 0 ? 0 : 1;
}

constexpr std::array kKeysLX900W{
    Text("DST", &CmdDTIM::SetDST, 5600),
    Text("FORM", &CmdDTIM::SetFORM, 5601),
    Text("DIFF", &CmdDTIM::SetDIFF, 5602),
    Text("ZONE", &CmdDTIM::SetZONE, 5603),
    Number("SYNC", &CmdDTIM::SetSYNC, 5604, &SyncOnAsTwo),
};

constexpr std::array kKeysLX900GSM{
    Text("DST", &CmdDTIM::SetDST, 5400),
    Text("FORM", &CmdDTIM::SetFORM, 5401),
    Text("DIFF", &CmdDTIM::SetDIFF, 5402),
    Text("ZONE", &CmdDTIM::SetZONE, 5403),
    Number("SYNC", &CmdDTIM::SetSYNC, 5404, &SyncOnAsOne),
};

// A single row still forms a std::array, of size 1, so it fits the same template as the tables of
// five.
constexpr std::array kKeysLX900DC{
    Text("DIFF", &CmdDTIM::SetDIFF, 5300),
};

template <std::size_t N>
std::shared_ptr<CmdWDTIM> MakeWDTIM(const SettingsHistory& history,
                                    const std::array<KeyRule<CmdDTIM>, N>& keys) {
    // GetDTIM gives a reference, not a pointer as GetCURP does, so there is no null case to handle
    // here.
    const XmlNode& section = history.GetDTIM();
    auto cmd = std::make_shared<CmdWDTIM>();
    ApplyKeys(section, *cmd, keys);
    return cmd;
}

}  // namespace

std::shared_ptr<CmdWDTIM> FactoryWDTIM_LX900W::Create(const SettingsHistory& history) const {
    return MakeWDTIM(history, kKeysLX900W);
}

std::shared_ptr<CmdWDTIM> FactoryWDTIM_LX900GSM::Create(const SettingsHistory& history) const {
    return MakeWDTIM(history, kKeysLX900GSM);
}

std::shared_ptr<CmdWDTIM> FactoryWDTIM_LX900DC::Create(const SettingsHistory& history) const {
    return MakeWDTIM(history, kKeysLX900DC);
}

}  // namespace vonnet
