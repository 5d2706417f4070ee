#include "core/identity/DeviceType.h"

#include <algorithm>
#include <array>

namespace vonnet {

namespace {

constexpr std::array<DeviceTypeInfo, 15> kDeviceTypes{{
    {41, UnitKind::Base, 1013, true},                // LX-900DC
    {42, UnitKind::Base, 1013, true},                // LX-900DC
    {63, UnitKind::Remote, 1027, false},             // LX-961
    {77, UnitKind::Base, 1010, true},                // LX-900C
    {78, UnitKind::Base, 1011, true},                // LX-900NW
    {79, UnitKind::Base, 1014, true},                // LX-900GSM
    {80, UnitKind::Base, 1012, true},                // LX-900AW
    {81, UnitKind::Base, 1015, true},                // LX-900MBS
    {92, UnitKind::Remote, 1016, true},              // LX-911
    {93, UnitKind::Remote, 1017, true},              // LX-912
    {94, UnitKind::Remote, 1018, true},              // LX-913
    {96, UnitKind::Remote, 1019, true},              // LX-934
    {97, UnitKind::Remote, kNamedByVariant, false},  // LX-915 family
    {98, UnitKind::Remote, 1025, true},              // LX-936
    {99, UnitKind::Remote, 1026, true},              // LX-917
}};

constexpr std::array<SensorVariantInfo, 5> kLx915Variants{{
    {0xA1, 1020},  // LX-915-TC
    {0xA2, 1021},  // LX-915-Pt
    {0xA3, 1023},  // LX-915-mA
    {0xA4, 1022},  // LX-915-V
    {0xA5, 1024},  // LX-915-P
}};

static_assert(std::is_sorted(kDeviceTypes.begin(), kDeviceTypes.end(),
                             [](const DeviceTypeInfo& a, const DeviceTypeInfo& b) {
                                 return a.type < b.type;
                             }));

}  // namespace

std::span<const DeviceTypeInfo> DeviceTypeTable() {
    return kDeviceTypes;
}

const DeviceTypeInfo* FindDeviceType(DeviceType type) {
    const auto it = std::find_if(kDeviceTypes.begin(), kDeviceTypes.end(),
                                 [type](const DeviceTypeInfo& row) { return row.type == type; });
    return it == kDeviceTypes.end() ? nullptr : &*it;
}

std::span<const SensorVariantInfo> Lx915VariantTable() {
    return kLx915Variants;
}

int Lx915VariantStringId(std::uint8_t variant) {
    const auto it =
        std::find_if(kLx915Variants.begin(), kLx915Variants.end(),
                     [variant](const SensorVariantInfo& row) { return row.variant == variant; });
    return it == kLx915Variants.end() ? 0 : it->stringId;
}

}  // namespace vonnet
