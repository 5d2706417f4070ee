// The rows every remote unit sub-group shares, and the value texts of the remote unit
// records: a field the record does not hold shows as an empty value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/grid/PropertyRows.h"

namespace vonnet {

class RegAdapter;
class RegGroup;
class RegRemote;

namespace remote_rows {

// Byte 5 of every remote record holds the unit's switches.
inline constexpr std::size_t kSwitches = 5;
inline constexpr std::uint8_t kAlarmBit = 0x01;
inline constexpr std::uint8_t kDownloadBit = 0x04;
// The recording interval in seconds, 16 bits.
inline constexpr std::size_t kIntervalWord = 10;

// Appends a locked text row labelled by a string identifier.
void AddRow(PUPGPBase& group, int labelId, std::string value);

// The sub-group "子機(<group>,子機番号:<numbers>)" with its six common rows: serial number,
// model, group name, the remote unit's name, its number text and the group's channel.
std::unique_ptr<PUPGPBase> MakeRemoteGroup(const RegGroup& group, const RegRemote& remote,
                                           std::string unitName);

// "ON"/"OFF", empty when the record does not hold the field.
std::string OnOffText(std::optional<bool> on);
// FormatInterval of the seconds, empty when absent.
std::string IntervalText(std::optional<int> seconds);
// "エンドレス" for 0, "ワンタイム" otherwise, empty when absent.
std::string RecordingModeText(std::optional<std::uint8_t> mode);

// "Ch.1 上限値 (温度)": string 2133 or 2134 filled with the channel and its bracketed name.
std::string LimitLabel(int limitId, int channel, int quantityId);

// A warning limit's raw word as the channel type of `code` shows it, with its unit.
// The 32-bit cumulative pulse count cannot take a 16-bit raw through its own formatting,
// so its limit word is shown as the count it holds: "600 pulse".
std::string LimitValueText(std::int32_t code, std::uint16_t word);

// The limit row: the value is shown only when `shown` holds and the record holds the type
// byte and the word; otherwise the value is empty.
void AddLimitRow(PUPGPBase& group, int limitId, int channel, int quantityId, bool shown,
                 std::optional<std::int32_t> code, std::optional<std::uint16_t> word);

// "警報監視" ON/OFF by bit 0 of byte 5, returning whether monitoring is on.
bool AddAlarmMonitoringRow(PUPGPBase& group, const RegAdapter& record);
// "警報判定時間" by the adapter's rule.
void AddJudgementRow(PUPGPBase& group, const RegAdapter& record);
// "吸い上げ" ON/OFF by bit 2 of byte 5.
void AddDownloadRow(PUPGPBase& group, const RegAdapter& record);
// "記録間隔" from the 16-bit seconds at offset 10.
void AddIntervalRow(PUPGPBase& group, const RegAdapter& record);

}  // namespace remote_rows
}  // namespace vonnet
