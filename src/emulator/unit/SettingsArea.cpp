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
    // kSize - offset cannot overflow, as offset + size could. Offset 8190 with size 100 gives 2
    // bytes.
    const auto count = static_cast<std::size_t>(std::min(size, kSize - offset));
    data.assign(area_.begin() + static_cast<std::ptrdiff_t>(begin),
                area_.begin() + static_cast<std::ptrdiff_t>(begin + count));
    return 0;
}

std::uint16_t SettingsArea::Write(std::int64_t offset, ByteView data, bool needsSave, bool spoil) {
    constexpr auto kSize = static_cast<std::int64_t>(kSettingsAreaSize);
    if (offset < 0 || offset > kSize || static_cast<std::int64_t>(data.size()) > kSize - offset) {
        return kDetailOutsideArea;
    }
    if (needsSave && !pending_) {
        return kDetailNeedsSave;
    }
    const auto begin = static_cast<std::size_t>(offset);
    const std::size_t end = begin + data.size();
    const bool coversSpoiled = spoiled_ && spoiled_->offset >= begin && spoiled_->offset < end;
    Bytes& target = pending_ ? *pending_ : area_;
    std::copy(data.begin(), data.end(), target.begin() + static_cast<std::ptrdiff_t>(offset));
    if (pending_) {
        bracketBytes_ += data.size();
        bracketCoversSpoiled_ = bracketCoversSpoiled_ || coversSpoiled;
        if (!data.empty()) {
            bracketLast_ = end - 1;
        }
        return 0;
    }
    if (coversSpoiled) {
        spoiled_.reset();  // that byte now holds what was sent
    }
    if (spoil && !data.empty()) {
        SpoilAt(area_, end - 1);
    }
    return 0;
}

std::uint16_t SettingsArea::Save(std::int64_t length, bool spoil) {
    if (length == 0) {
        const bool closesEmptyTransfer = pending_ && bracketBytes_ == 0;
        ResetBracket();
        if (!closesEmptyTransfer) {
            pending_ = area_;
        }
        return 0;
    }
    if (!pending_) {
        return kDetailSaveNotOpen;
    }
    const bool matches = length > 0 && static_cast<std::uint64_t>(length) == bracketBytes_;
    if (matches) {
        if (bracketCoversSpoiled_) {
            spoiled_.reset();
        }
        if (spoil && bracketLast_) {
            SpoilAt(*pending_, *bracketLast_);
        }
        area_ = std::move(*pending_);
    }
    ResetBracket();
    return matches ? 0 : kDetailSaveMismatch;
}

void SettingsArea::DiscardBracket() {
    ResetBracket();
}

std::optional<std::size_t> SettingsArea::spoiledAt() const noexcept {
    if (!spoiled_) {
        return std::nullopt;
    }
    return spoiled_->offset;
}

void SettingsArea::SpoilAt(Bytes& target, std::size_t offset) {
    if (spoiled_) {
        target[spoiled_->offset] = spoiled_->sent;
    }
    spoiled_ = SpoiledByte{offset, target[offset]};
    target[offset] = static_cast<std::uint8_t>(target[offset] ^ 0xFFu);
}

void SettingsArea::ResetBracket() {
    pending_.reset();
    bracketBytes_ = 0;
    bracketLast_.reset();
    bracketCoversSpoiled_ = false;
}

}  // namespace vonnet::emu
