/*
 * Reads bytes, words, bits and texts out of a record, checking each offset against the record's
 * length first. Bit and MinutesOr30At build on Byte and pass its absent result on. The accessors
 * read through bytes_, which points either at the caller's memory or at storage_.
 */
#include "core/grid/RegAdapter.h"

#include <algorithm>

#include "core/text/Cp932.h"

namespace vonnet {

// Only the pointer is kept, so the caller's bytes must outlive this object.
RegAdapter::RegAdapter(ByteView record) noexcept
    : bytes_(record.data()), owned_(false), length_(record.size()) {}

RegAdapter::RegAdapter(OwnCopy, ByteView record)
    : bytes_(nullptr),
      owned_(true),
      length_(record.size()),
      storage_(std::make_unique<std::uint8_t[]>(record.size())) {
    std::copy(record.begin(), record.end(), storage_.get());
    // Set last because storage_ is declared after bytes_ and so is initialised later.
    bytes_ = storage_.get();
}

RegAdapter::~RegAdapter() = default;

std::optional<int> RegAdapter::JudgementSeconds() const {
    return std::nullopt;
}

std::optional<std::uint8_t> RegAdapter::Byte(std::size_t offset) const noexcept {
    if (offset >= length_) {
        return std::nullopt;
    }
    return bytes_[offset];
}

std::optional<std::uint16_t> RegAdapter::Word(std::size_t offset) const noexcept {
    // The first test keeps the subtraction from wrapping below zero. In a 10-byte record a word at
    // 8 is read and one at 9 is absent.
    if (offset >= length_ || length_ - offset < 2) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

std::optional<bool> RegAdapter::Bit(std::size_t offset, std::uint8_t mask) const noexcept {
    const std::optional<std::uint8_t> byte = Byte(offset);
    if (!byte) {
        return std::nullopt;
    }
    return (*byte & mask) != 0;
}

std::string RegAdapter::Text(std::size_t offset, std::size_t width) const {
    if (offset >= length_) {
        return {};
    }
    const std::uint8_t* begin = bytes_ + offset;
    // A width of 8 at offset 16 of a 20-byte record is cut to 4 bytes. Without a zero byte the
    // text runs up to limit.
    const std::uint8_t* limit = begin + std::min(width, length_ - offset);
    const std::uint8_t* end = std::find(begin, limit, std::uint8_t{0});
    return FromCp932(std::string(begin, end));
}

std::optional<int> RegAdapter::MinutesOr30At(std::size_t offset) const noexcept {
    const std::optional<std::uint8_t> byte = Byte(offset);
    if (!byte) {
        return std::nullopt;
    }
    // 0 gives 30 seconds, 2 gives 120.
    return *byte == 0 ? 30 : *byte * 60;
}

}  // namespace vonnet
