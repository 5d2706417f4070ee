// The registration table as a whole: the header block and the ordered list of groups.
#pragma once

#include <cstdint>
#include <vector>

#include "core/registration/RegBlock.h"
#include "core/registration/RegGroup.h"

namespace vonnet {

// Block kind 0xFB (a table is present) or 0 (no table), at least 8 bytes: byte 3 the number
// of groups, bytes 4 to 7 the serial number of the base unit the table belongs to. A fresh
// header has empty bytes and no groups. A value: copies share nothing with their source.
class RegInfoHeader : public RegBlock {
  public:
    static constexpr std::uint8_t kKindPresent = 0xFB;
    static constexpr std::uint8_t kKindNone = 0;
    static constexpr std::size_t kMinLength = 8;

    using RegBlock::RegBlock;

    // Empty bytes pass; then 9005 shorter than 8 bytes, 9006 a kind other than 0xFB or 0.
    void Validate() const override;

    std::uint8_t groupCount() const { return byteAt(3); }
    bool setGroupCount(std::uint8_t count) { return setByteAt(3, count); }

    std::vector<RegGroup>& groups() noexcept { return groups_; }
    const std::vector<RegGroup>& groups() const noexcept { return groups_; }

  private:
    std::vector<RegGroup> groups_;
};

// The header's baseSerial (bytes 4 to 7). 9010 when the header does not hold it.
std::uint32_t GetBaseSerial(const RegInfoHeader& header);
// Stores the header's baseSerial. 9015 when the header does not hold it.
void SetBaseSerial(RegInfoHeader& header, std::uint32_t serial);

}  // namespace vonnet
