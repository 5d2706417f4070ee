#include "core/registration/RegBlock.h"

#include "core/base/ExceptionVNT.h"
#include "core/registration/RegistrationCodes.h"

namespace vonnet {

std::uint32_t RegBlock::ReadLittleEndian(std::size_t offset, std::size_t width) const {
    if (!Holds(offset, width)) {
        return 0;
    }
    std::uint32_t value = 0;
    // Goes from the highest byte down, so the byte at offset ends up lowest: bytes 34 12 (hex)
    // give 0x12, then 0x1234. Counting from width to 1 keeps the unsigned index from wrapping
    // below zero.
    for (std::size_t i = width; i > 0; --i) {
        value = (value << 8) | bytes_[offset + i - 1];
    }
    return value;
}

bool RegBlock::WriteLittleEndian(std::size_t offset, std::size_t width, std::uint32_t value) {
    if (!Holds(offset, width)) {
        return false;
    }
    for (std::size_t i = 0; i < width; ++i) {
        // The cast keeps the low eight bits of each shift: 0x1234 with width 2 is stored as 0x34,
        // then 0x12.
        bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return true;
}

std::uint8_t RegBlock::byteAt(std::size_t offset) const {
    return static_cast<std::uint8_t>(ReadLittleEndian(offset, 1));
}

std::uint16_t RegBlock::uint16At(std::size_t offset) const {
    return static_cast<std::uint16_t>(ReadLittleEndian(offset, 2));
}

std::uint32_t RegBlock::uint32At(std::size_t offset) const {
    return ReadLittleEndian(offset, 4);
}

bool RegBlock::setByteAt(std::size_t offset, std::uint8_t value) {
    return WriteLittleEndian(offset, 1, value);
}

bool RegBlock::setUint16At(std::size_t offset, std::uint16_t value) {
    return WriteLittleEndian(offset, 2, value);
}

bool RegBlock::setUint32At(std::size_t offset, std::uint32_t value) {
    return WriteLittleEndian(offset, 4, value);
}

std::size_t ReadBlock(ByteView input, std::size_t position, RegBlock& block) {
    Require(position <= input.size(), "", reg_codes::kPositionOutsideInput);
    const std::size_t left = input.size() - position;
    // Has to pass before the two length bytes are read. A position equal to the input size passes
    // the first check and fails here with 9002.
    Require(left >= 2, "", reg_codes::kNoBlockLength);
    const std::size_t length = static_cast<std::size_t>(input[position]) |
                               (static_cast<std::size_t>(input[position + 1]) << 8);
    // The length counts its own two bytes; a length of 0 would also return the same position and
    // keep a looping caller in place.
    Require(length >= 2, "", reg_codes::kBlockLengthTooSmall);
    Require(length <= left, "", reg_codes::kBlockPastInputEnd);

    const ByteView taken = input.subspan(position, length);
    // The bytes are stored before Validate because it examines the block itself; when it throws,
    // no new position is returned.
    block.bytes().assign(taken.begin(), taken.end());
    block.Validate();
    return position + length;
}

}  // namespace vonnet
