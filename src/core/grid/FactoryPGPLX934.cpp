/*
 * Turns the registration record of a multi-channel remote unit into one group row. Both Build
 * methods wrap the record bytes in their model's adapter and hand it to BuildMultiChannel with a
 * channel table. That function fixes the row order, while the tables supply the byte offsets and
 * flag bits, so a difference between the two models' channels is a matter of data. The limit and
 * judgement rows depend on the result of AddAlarmMonitoringRow; the other rows are added either
 * way.
 */
#include "core/grid/FactoryPGPLX934.h"

#include <optional>
#include <span>

#include "core/base/StringIds.h"
#include "core/grid/RegAdapter.h"
#include "core/grid/RegRemoteAdapterLX934.h"
#include "core/grid/RemoteRows.h"
#include "core/identity/ChannelList.h"
#include "core/registration/RegRemote.h"

namespace vonnet {

using namespace remote_rows;

namespace {

constexpr std::size_t kModeByte = 46;
constexpr std::size_t kButtonLock = 57;
constexpr std::size_t kRotationChannels = 58;

// On these models a set bit means that the limit is off: the opposite of the LX-911 family.
struct Limit {
    std::size_t word;
    std::size_t offByte;
    std::uint8_t offBit;
};

struct Channel {
    int channel;
    int nameId;
    // The channel's type: a byte of the record, or a fixed code for the cumulative values.
    std::optional<std::size_t> typeByte;
    std::int32_t fixedType;
    Limit upper;
    std::optional<Limit> lower;
};

// Each row must keep a limit's word offset paired with its own flag bit. For channel 1 the upper
// limit is the word at 30, switched by 0x02 of byte 44, and the lower limit is the word at 28,
// switched by 0x01.
constexpr Channel kLX934Channels[] = {
    {1, ids::kIlluminance, 20, 0, {30, 44, 0x02}, Limit{28, 44, 0x01}},
    {2, ids::kUvIntensity, 21, 0, {34, 44, 0x08}, Limit{32, 44, 0x04}},
    {3, ids::kTemperature, 22, 0, {38, 44, 0x20}, Limit{36, 44, 0x10}},
    {4, ids::kHumidity, 23, 0, {42, 44, 0x80}, Limit{40, 44, 0x40}},
    {5, ids::kCumulativeIlluminance, std::nullopt, 329, {48, 56, 0x02}, std::nullopt},
    {6, ids::kCumulativeUv, std::nullopt, 341, {50, 56, 0x08}, std::nullopt},
};

// Channel numbers here do not follow the offsets: channel 2 reads its type from byte 22 and its
// limits from 38 and 36, the places that channel 3 uses in the table above.
constexpr Channel kLX936Channels[] = {
    {1, ids::kCo2, 20, 0, {30, 44, 0x02}, Limit{28, 44, 0x01}},
    {2, ids::kTemperature, 22, 0, {38, 44, 0x20}, Limit{36, 44, 0x10}},
    {3, ids::kHumidity, 23, 0, {42, 44, 0x80}, Limit{40, 44, 0x40}},
};

// The result is wider than a byte because fixed codes such as 329 exceed 255. An empty result
// means that the record has no such type byte.
std::optional<std::int32_t> TypeCode(const RegAdapter& record, const Channel& channel) {
    if (!channel.typeByte) {
        return channel.fixedType;
    }
    const std::optional<std::uint8_t> type = record.Byte(*channel.typeByte);
    return type ? std::optional<std::int32_t>(*type) : std::nullopt;
}

void AddLimit(PUPGPBase& row, const RegAdapter& record, const Channel& channel, int limitId,
              const Limit& limit) {
    // The flag is inverted for AddLimitRow: with byte 44 equal to 0x01, channel 1 has its lower
    // limit off and its upper limit on. A flag that cannot be read counts as off.
    const std::optional<bool> off = record.Bit(limit.offByte, limit.offBit);
    AddLimitRow(row, limitId, channel.channel, channel.nameId, off.has_value() && !*off,
                TypeCode(record, channel), record.Word(limit.word));
}

std::unique_ptr<PUPGPBase> BuildMultiChannel(const RegGroup& group, const RegRemote& remote,
                                             const RegAdapter& record, std::string unitName,
                                             std::span<const Channel> channels) {
    std::unique_ptr<PUPGPBase> row = MakeRemoteGroup(group, remote, std::move(unitName));
    AddRow(*row, ids::kRecordingModeLabel, RecordingModeText(record.Byte(kModeByte)));
    AddIntervalRow(*row, record);
    if (AddAlarmMonitoringRow(*row, record)) {
        // Channels with both limits first, upper before lower; then those with an upper
        // limit only.
        for (const Channel& channel : channels) {
            if (channel.lower) {
                AddLimit(*row, record, channel, ids::kUpperLimitLabel, channel.upper);
                AddLimit(*row, record, channel, ids::kLowerLimitLabel, *channel.lower);
            }
        }
        for (const Channel& channel : channels) {
            if (!channel.lower) {
                AddLimit(*row, record, channel, ids::kUpperLimitLabel, channel.upper);
            }
        }
        AddJudgementRow(*row, record);
    }
    AddDownloadRow(*row, record);
    const std::optional<std::uint8_t> rotation = record.Byte(kRotationChannels);
    // A missing byte gives an empty text and never reaches FormatChannelList.
    AddRow(*row, ids::kRotationLabel, rotation ? FormatChannelList(*rotation) : std::string());
    AddRow(*row, ids::kButtonLockLabel, OnOffText(record.Bit(kButtonLock, 0xFF)));
    return row;
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPLX934::Build(const RegGroup& group,
                                                  const RegRemote& remote) const {
    const RegRemoteAdapterLX934 record(remote.bytes());
    return BuildMultiChannel(group, remote, record, record.Name(), kLX934Channels);
}

std::unique_ptr<PUPGPBase> FactoryPGPLX936::Build(const RegGroup& group,
                                                  const RegRemote& remote) const {
    const RegRemoteAdapterLX936 record(remote.bytes());
    return BuildMultiChannel(group, remote, record, record.Name(), kLX936Channels);
}

}  // namespace vonnet
