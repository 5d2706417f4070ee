// A remote unit's record in the registration table.
#pragma once

#include <cstdint>
#include <string>

#include "core/registration/RegBlock.h"

namespace vonnet {

// Block kind 0xF7, 0xF8, 0xF9, 0xFA or 0xFE, at least 12 bytes: byte 3 the remote unit
// number within its group, bytes 4-5 its settings, bytes 6 to 9 its serial number, and
// from byte 10 the model-specific settings, all carried unchanged.
class RegRemote : public RegBlock {
  public:
    static constexpr std::size_t kMinLength = 12;

    using RegBlock::RegBlock;

    // 9040 shorter than 12 bytes, 9041 a kind outside 0xF7, 0xF8, 0xF9, 0xFA, 0xFE.
    void Validate() const override;

    static bool IsRemoteKind(std::uint8_t kind) noexcept;

    std::uint8_t unitNumber() const { return byteAt(3); }
    std::uint32_t unitSerial() const { return uint32At(6); }
    // The sensor variant that splits the LX-915 family; 0 when the record is too short.
    std::uint8_t sensorVariant() const { return byteAt(36); }
};

// The unit's number in decimal; the units that take two numbers (device types 96 and 98)
// show both, e.g. "3, 4".
std::string RemoteNumberText(const RegRemote& remote);

}  // namespace vonnet
