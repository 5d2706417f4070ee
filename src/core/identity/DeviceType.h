// Device types: the model number carried in bits 17 to 23 of every unit's serial number,
// and the table of the types this program names.
#pragma once

#include <cstdint>
#include <span>

namespace vonnet {

using DeviceType = std::uint8_t;

// 0 to 127; serial 0, and so type 0, stands for no unit at all.
constexpr DeviceType DeviceTypeOf(std::uint32_t serial) noexcept {
    return static_cast<DeviceType>((serial >> 17) & 0x7Fu);
}

enum class UnitKind { Base, Remote };

struct DeviceTypeInfo {
    DeviceType type;
    UnitKind kind;
    int stringId;  // kNamedByVariant for the family split by the sensor variant byte
    // ModelNameBySerial names the type. The LX-961 and the LX-915 family are named only
    // from a remote unit's record.
    bool namedBySerial;
};

inline constexpr int kNamedByVariant = 0;

// The known device types, in rising order.
std::span<const DeviceTypeInfo> DeviceTypeTable();

// The row of a device type; nullptr for a type the program does not know.
const DeviceTypeInfo* FindDeviceType(DeviceType type);

struct SensorVariantInfo {
    std::uint8_t variant;
    int stringId;
};

// The sensor variants of the LX-915 family (device type 97).
std::span<const SensorVariantInfo> Lx915VariantTable();

// The string identifier of an LX-915 variant; 0 for an unknown variant byte.
int Lx915VariantStringId(std::uint8_t variant);

}  // namespace vonnet
