// One block of the base unit's registration table, held as its raw bytes so that fields
// this program does not interpret travel unchanged back to the unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/text/Bytes.h"

namespace vonnet {

// Every block opens with its total length (16 bits, little-endian, these two bytes
// included) and its kind. An empty byte array is a block not yet read.
//
// Field reads never leave the block: a field the block does not wholly hold reads as 0,
// and a store into such a field leaves the block unchanged and returns false.
class RegBlock {
  public:
    RegBlock() = default;
    explicit RegBlock(Bytes bytes) : bytes_(std::move(bytes)) {}
    virtual ~RegBlock() = default;
    RegBlock(const RegBlock&) = default;
    RegBlock(RegBlock&&) noexcept = default;
    RegBlock& operator=(const RegBlock&) = default;
    RegBlock& operator=(RegBlock&&) noexcept = default;

    // Checks a block just read; raises ExceptionVNT when it is not one of its kind.
    // The plain block accepts anything.
    virtual void Validate() const {}

    const Bytes& bytes() const noexcept { return bytes_; }
    Bytes& bytes() noexcept { return bytes_; }
    bool empty() const noexcept { return bytes_.empty(); }

    std::uint16_t blockLength() const { return uint16At(0); }
    std::uint8_t blockKind() const { return byteAt(2); }

    // Little-endian fields at a byte offset.
    std::uint8_t byteAt(std::size_t offset) const;
    std::uint16_t uint16At(std::size_t offset) const;
    std::uint32_t uint32At(std::size_t offset) const;
    bool setByteAt(std::size_t offset, std::uint8_t value);
    bool setUint16At(std::size_t offset, std::uint16_t value);
    bool setUint32At(std::size_t offset, std::uint32_t value);

    // True when the block holds the `width` bytes from offset.
    bool Holds(std::size_t offset, std::size_t width) const noexcept {
        return offset <= bytes_.size() && width <= bytes_.size() - offset;
    }

  private:
    std::uint32_t ReadLittleEndian(std::size_t offset, std::size_t width) const;
    bool WriteLittleEndian(std::size_t offset, std::size_t width, std::uint32_t value);

    Bytes bytes_;
};

// Reads the block that starts at `position` of the input into `block` (its previous bytes
// are discarded), validates it and returns the position right after it.
// Failures: 9000 position beyond the end of the input, 9002 fewer than two bytes left,
// 9003 blockLength below 2, 9004 blockLength past the end of the input (for these four the
// block keeps its previous bytes), then the block's own Validate codes (the block then
// holds the bytes it was given).
std::size_t ReadBlock(ByteView input, std::size_t position, RegBlock& block);

}  // namespace vonnet
