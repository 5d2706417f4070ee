// The unit's 8192-byte settings area, which holds its registration table from offset 0,
// read and written by offset and size, with the SAVE bracket some units want around writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/text/Bytes.h"

namespace vonnet::emu {

inline constexpr std::size_t kSettingsAreaSize = 8192;

// A fresh area: an empty registration table naming the unit (header kind 0xFB, no group,
// baseSerial = the unit's serial), then zero bytes.
Bytes FreshSettingsArea(std::uint32_t serial);

// Results are 0 or a refusal detail of UnitStatus.h; a refused call changes nothing.
//
// A bracket is opened by SAVE 0 and closed by SAVE L. Chunks written while it is open go
// to a pending copy of the area, which replaces the area only when L equals the number of
// DATA bytes the bracket received; a closing length that differs refuses the SAVE, drops
// the pending copy and leaves the area as it was. Reads always see the area itself, never
// the pending copy. A bracket belongs to the link that opened it: closing the link (or its
// process ending) discards it, so no other link's SAVE can commit what it received.
class SettingsArea {
  public:
    explicit SettingsArea(std::uint32_t serial);

    // The bytes from offset, at most size of them: a read that starts inside the area and
    // runs past its end gets the bytes up to the end; one that starts at or past the end
    // is refused (kDetailOutsideArea).
    std::uint16_t Read(std::int64_t offset, std::int64_t size, Bytes& data) const;

    // One chunk. It must lie wholly inside the area (kDetailOutsideArea). With needsSave a
    // chunk outside a bracket is refused with kDetailNeedsSave.
    //
    // spoil (the corrupt-store fault): the area keeps the chunk with its last byte XOR 0xFF,
    // and the byte that an earlier spoiled write changed, unless written since, gets back the
    // value it was sent. So one byte differs from what the unit was sent: the last byte of
    // the latest chunk. Inside a bracket the chunk is kept as sent; see Save.
    std::uint16_t Write(std::int64_t offset, ByteView data, bool needsSave, bool spoil = false);

    // SAVE with its number. 0 opens a bracket; while a bracket that has received bytes is
    // open, 0 starts it again (the earlier transfer was cut off), and when it has received
    // none, 0 closes it (a transfer of zero bytes closes with SAVE 0). L > 0 closes the
    // bracket: kDetailSaveNotOpen without one, kDetailSaveMismatch when L differs.
    //
    // spoil: a SAVE L that commits keeps the last byte of the bracket's last chunk XOR 0xFF,
    // the earlier spoiled byte put right as Write does.
    std::uint16_t Save(std::int64_t length, bool spoil = false);

    // Drops an open bracket with what it received; the area stays as it was.
    void DiscardBracket();

    bool bracketOpen() const noexcept { return pending_.has_value(); }
    std::size_t bracketBytes() const noexcept { return bracketBytes_; }
    const Bytes& bytes() const noexcept { return area_; }
    // The offset of the byte a spoiled write left differing from what was sent; none when
    // the area holds what it was sent.
    std::optional<std::size_t> spoiledAt() const noexcept;

  private:
    struct SpoiledByte {
        std::size_t offset = 0;
        std::uint8_t sent = 0;
    };

    // Puts the spoiled byte right in target, then spoils target's byte at offset.
    void SpoilAt(Bytes& target, std::size_t offset);
    void ResetBracket();

    Bytes area_;
    std::optional<Bytes> pending_;
    std::size_t bracketBytes_ = 0;
    std::optional<SpoiledByte> spoiled_;
    // The bracket's last chunk's last byte, and whether a chunk overwrote the spoiled byte.
    std::optional<std::size_t> bracketLast_;
    bool bracketCoversSpoiled_ = false;
};

}  // namespace vonnet::emu
