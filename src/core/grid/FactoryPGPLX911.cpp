/*
 * Builds the row groups of remote units from their raw registration record. Two of the factories
 * share BuildRecording and differ only in the channel tables they pass, which say where a
 * channel's type byte, limit words and enable bits lie. The third skips the recording and alarm
 * rows and adds just the download row to the common ones.
 */
#include "core/grid/FactoryPGPLX911.h"

#include "core/base/StringIds.h"
#include "core/grid/RegRemoteAdapterLX911.h"
#include "core/grid/RemoteRows.h"
#include "core/registration/RegRemote.h"

namespace vonnet {

using namespace remote_rows;

namespace {

constexpr std::size_t kModeByte = 34;
// Channel 1's type byte; channel 2 (humidity) has its own type byte right after it.
constexpr std::size_t kChannel1Type = 12;
constexpr std::size_t kChannel2Type = 13;
// A set bit in byte 32 means that the limit is in use.
constexpr std::size_t kLimitBits = 32;

// word is the offset of the limit's value in the record; bit is a mask within byte 32, not a bit
// index.
struct LimitField {
    std::size_t word;
    std::uint8_t bit;
};
struct ChannelLimits {
    int channel;
    int quantityId;
    std::size_t typeByte;
    LimitField upper;
    LimitField lower;
};

// Together the two tables split byte 32 into 0x01 and 0x02 for the lower and upper limit of
// channel 1, and 0x04 and 0x08 for those of channel 2. A byte of 0x06 thus enables the upper limit
// of channel 1 and the lower limit of channel 2.
constexpr ChannelLimits kTemperature1{1, ids::kTemperature, kChannel1Type, {26, 0x02}, {24, 0x01}};
constexpr ChannelLimits kHumidity2{2, ids::kHumidity, kChannel2Type, {30, 0x08}, {28, 0x04}};

// Widens the byte for AddLimitRow while keeping a missing byte distinct from a type of 0.
std::optional<std::int32_t> TypeCode(const RegAdapter& record, std::size_t offset) {
    const std::optional<std::uint8_t> type = record.Byte(offset);
    return type ? std::optional<std::int32_t>(*type) : std::nullopt;
}

void AddLimits(PUPGPBase& row, const RegAdapter& record, const ChannelLimits& limits) {
    const std::optional<std::int32_t> code = TypeCode(record, limits.typeByte);
    // The order of the pairs is the order of the rows, upper before lower. If byte 32 is missing,
    // the limit counts as not in use.
    for (const auto& [limitId, field] : {std::pair{ids::kUpperLimitLabel, limits.upper},
                                         std::pair{ids::kLowerLimitLabel, limits.lower}}) {
        AddLimitRow(row, limitId, limits.channel, limits.quantityId,
                    record.Bit(kLimitBits, field.bit).value_or(false), code,
                    record.Word(field.word));
    }
}

// The rows of the recording models after the six common ones, with the limits of
// `channels` while alarm monitoring is on.
std::unique_ptr<PUPGPBase> BuildRecording(const RegGroup& group, const RegRemote& remote,
                                          std::initializer_list<ChannelLimits> channels) {
    const RegRemoteAdapterLX911 record(remote.bytes());
    std::unique_ptr<PUPGPBase> row = MakeRemoteGroup(group, remote, record.Name());
    AddRow(*row, ids::kRecordingModeLabel, RecordingModeText(record.Byte(kModeByte)));
    AddIntervalRow(*row, record);
    // The call both adds the monitoring row and tells whether monitoring is on. When it is off,
    // the limit and judgement rows are left out, whatever limits the record holds.
    if (AddAlarmMonitoringRow(*row, record)) {
        for (const ChannelLimits& limits : channels) {
            AddLimits(*row, record, limits);
        }
        AddJudgementRow(*row, record);
    }
    AddDownloadRow(*row, record);
    return row;
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPLX911::Build(const RegGroup& group,
                                                  const RegRemote& remote) const {
    return BuildRecording(group, remote, {kTemperature1});
}

std::unique_ptr<PUPGPBase> FactoryPGPLX913::Build(const RegGroup& group,
                                                  const RegRemote& remote) const {
    return BuildRecording(group, remote, {kTemperature1, kHumidity2});
}

std::unique_ptr<PUPGPBase> FactoryPGPLX961::Build(const RegGroup& group,
                                                  const RegRemote& remote) const {
    const RegRemoteAdapterLX911 record(remote.bytes());
    std::unique_ptr<PUPGPBase> row = MakeRemoteGroup(group, remote, record.Name());
    AddDownloadRow(*row, record);
    return row;
}

}  // namespace vonnet
