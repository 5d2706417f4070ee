#include "core/identity/DeviceType.h"

#include <algorithm>
#include <array>

#include "core/base/StringIds.h"

namespace vonnet {

namespace {

constexpr std::array<DeviceTypeInfo, 15> kDeviceTypes{{
    {41, UnitKind::Base, ids::kModelLX900DC, true},
    {42, UnitKind::Base, ids::kModelLX900DC, true},
    {63, UnitKind::Remote, ids::kModelLX961, false},
    {77, UnitKind::Base, ids::kModelLX900C, true},
    {78, UnitKind::Base, ids::kModelLX900NW, true},
    {79, UnitKind::Base, ids::kModelLX900GSM, true},
    {80, UnitKind::Base, ids::kModelLX900AW, true},
    {81, UnitKind::Base, ids::kModelLX900MBS, true},
    {92, UnitKind::Remote, ids::kModelLX911, true},
    {93, UnitKind::Remote, ids::kModelLX912, true},
    {94, UnitKind::Remote, ids::kModelLX913, true},
    {96, UnitKind::Remote, ids::kModelLX934, true},
    {97, UnitKind::Remote, kNamedByVariant, false},  // LX-915 family
    {98, UnitKind::Remote, ids::kModelLX936, true},
    {99, UnitKind::Remote, ids::kModelLX917, true},
}};

constexpr std::array<SensorVariantInfo, 5> kLx915Variants{{
    {0xA1, ids::kModelLX915TC},
    {0xA2, ids::kModelLX915Pt},
    {0xA3, ids::kModelLX915mA},
    {0xA4, ids::kModelLX915V},
    {0xA5, ids::kModelLX915P},
}};

static_assert(std::is_sorted(kDeviceTypes.begin(), kDeviceTypes.end(),
                             [](const DeviceTypeInfo& a, const DeviceTypeInfo& b) {
                                 return a.type < b.type;
                             }));

}  // namespace

std::span<const DeviceTypeInfo> DeviceTypeTable() {
    return kDeviceTypes;
}

// Serial 0x00C20000 shifted right by 17 is 97, which finds the LX-915 row. The pointer refers to
// the static table and stays valid.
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
