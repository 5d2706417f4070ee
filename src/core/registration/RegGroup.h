// A registration group: its block, then its repeaters and its remote units in table order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/registration/RegBlock.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RegRepeater.h"

namespace vonnet {

// Block kind 0xFC, at least 22 bytes: byte 3 the number of repeaters, byte 4 the number of
// remote units, byte 5 the frequency channel, byte 6 the BAND in its low three bits,
// bytes 16 to 23 the group name. The counts say how many blocks follow in the table; they
// are not recomputed from the lists, so whoever changes the lists sets them too.
class RegGroup : public RegBlock {
  public:
    static constexpr std::uint8_t kKind = 0xFC;
    static constexpr std::size_t kMinLength = 22;

    using RegBlock::RegBlock;

    // 9020 shorter than 22 bytes, 9021 a kind other than 0xFC.
    void Validate() const override;

    std::uint8_t repeaterCount() const { return byteAt(3); }
    std::uint8_t remoteCount() const { return byteAt(4); }
    std::uint8_t frequencyChannel() const { return byteAt(5); }
    std::uint8_t groupBand() const { return static_cast<std::uint8_t>(byteAt(6) & 0x07); }

    bool setRepeaterCount(std::uint8_t count) { return setByteAt(3, count); }
    bool setRemoteCount(std::uint8_t count) { return setByteAt(4, count); }
    bool setFrequencyChannel(std::uint8_t channel) { return setByteAt(5, channel); }
    // The unit takes byte 6 whole: the bits above the band are written as 0.
    bool setGroupBand(std::uint8_t band) {
        return setByteAt(6, static_cast<std::uint8_t>(band & 0x07));
    }

    std::vector<RegRepeater>& repeaters() noexcept { return repeaters_; }
    const std::vector<RegRepeater>& repeaters() const noexcept { return repeaters_; }
    std::vector<RegRemote>& remotes() noexcept { return remotes_; }
    const std::vector<RegRemote>& remotes() const noexcept { return remotes_; }

  private:
    std::vector<RegRepeater> repeaters_;
    std::vector<RegRemote> remotes_;
};

// Bytes 16 to 23 cut at the first zero byte, read as code page 932 text. A block of 22 or
// 23 bytes ends inside the name; only the bytes it has are used.
std::string GroupName(const RegGroup& group);

}  // namespace vonnet
