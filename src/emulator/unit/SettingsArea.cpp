#include "emulator/unit/SettingsArea.h"

#include <algorithm>

#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu {

namespace {

constexpr std::uint8_t kHeaderLength = 8;
constexpr std::uint8_t kHeaderKindPresent = 0xFB;

}  // namespace

Bytes FreshSettingsArea(std::uint32_t serial) {
    Bytes area(kSettingsAreaSize, 0);
    area[0] = kHeaderLength;  // blockLength, little-endian
    area[2] = kHeaderKindPresent;
    area[3] = 0;  // groupCount
    for (std::size_t i = 0; i < 4; ++i) {
        area[4 + i] = static_cast<std::uint8_t>(serial >> (8 * i));
    }
    return area;
}

SettingsArea::SettingsArea(std::uint32_t serial) : area_(FreshSettingsArea(serial)) {}

std::uint16_t SettingsArea::Read(std::int64_t offset, std::int64_t size, Bytes& data) const {
    constexpr auto kSize = static_cast<std::int64_t>(kSettingsAreaSize);
    if (offset < 0 || offset >= kSize || size < 0) {
        return kDetailOutsideArea;
    }
    const auto begin = static_cast<std::size_t>(offset);
    const auto count = static_cast<std::size_t>(std::min(size, kSize - offset));
    data.assign(area_.begin() + static_cast<std::ptrdiff_t>(begin),
                area_.begin() + static_cast<std::ptrdiff_t>(begin + count));
    return 0;
}

std::uint16_t SettingsArea::Write(std::int64_t offset, ByteView data, bool needsSave) {
    constexpr auto kSize = static_cast<std::int64_t>(kSettingsAreaSize);
    if (offset < 0 || offset > kSize || static_cast<std::int64_t>(data.size()) > kSize - offset) {
        return kDetailOutsideArea;
    }
    if (needsSave && !pending_) {
        return kDetailNeedsSave;
    }
    Bytes& target = pending_ ? *pending_ : area_;
    std::copy(data.begin(), data.end(), target.begin() + static_cast<std::ptrdiff_t>(offset));
    if (pending_) {
        bracketBytes_ += data.size();
    }
    return 0;
}

std::uint16_t SettingsArea::Save(std::int64_t length) {
    if (length == 0) {
        if (pending_ && bracketBytes_ == 0) {
            pending_.reset();
        } else {
            pending_ = area_;
            bracketBytes_ = 0;
        }
        return 0;
    }
    if (!pending_) {
        return kDetailSaveNotOpen;
    }
    const bool matches = length > 0 && static_cast<std::uint64_t>(length) == bracketBytes_;
    if (matches) {
        area_ = std::move(*pending_);
    }
    pending_.reset();
    bracketBytes_ = 0;
    return matches ? 0 : kDetailSaveMismatch;
}

void SettingsArea::DiscardBracket() {
    pending_.reset();
    bracketBytes_ = 0;
}

}  // namespace vonnet::emu
