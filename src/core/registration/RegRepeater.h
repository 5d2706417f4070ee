// A repeater's record in the registration table.
#pragma once

#include <cstdint>

#include "core/registration/RegBlock.h"

namespace vonnet {

// Block kind 0xFD, at least 10 bytes: byte 3 the repeater number within its group,
// bytes 6 to 9 its serial number; the rest travels unchanged.
class RegRepeater : public RegBlock {
  public:
    static constexpr std::uint8_t kKind = 0xFD;
    static constexpr std::size_t kMinLength = 10;

    using RegBlock::RegBlock;

    // 9030 shorter than 10 bytes, 9031 a kind other than 0xFD.
    void Validate() const override;

    std::uint8_t unitNumber() const { return byteAt(3); }
    std::uint32_t unitSerial() const { return uint32At(6); }
};

}  // namespace vonnet
