// What an emulated unit accepts in a request: per command the keys it carries and the rule
// each value must meet, checked as strictly as the PC's setters check them before sending.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/protocol/ParamMap.h"

namespace vonnet::emu {

enum class ValueRule {
    Text,         // code page 932 bytes, low to high of them (a range of one: exactly that many)
    Number,       // decimal as "%d" prints it, low to high
    YesNo,        // "0" or "1"
    SmsPassword,  // exactly 4 single bytes, each an ASCII letter or digit
    DateTime,     // 14 digits "%Y%m%d%H%M%S" naming a calendar time
    Block,        // raw bytes, low to high of them
    PaddedName,   // exactly high bytes: a code page 932 text, then zero bytes only
};

inline constexpr std::int64_t kInt32Low = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kInt32High = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t kNoLimit = 0xFFFF;  // a value cannot be longer in a frame

struct KeyRule {
    std::string_view key;
    ValueRule rule;
    std::int64_t low = 0;
    std::int64_t high = 0;
    bool required = false;
};

// The keys of a command; none for a command without a table (every key is then unknown).
std::span<const KeyRule> CommandKeyRules(std::string_view command);
const KeyRule* FindKeyRule(std::string_view command, std::string_view key);

// 0 when the value meets the rule, else the refusal detail of UnitStatus.h.
std::uint16_t CheckValue(const KeyRule& rule, std::string_view value);

struct Refusal {
    std::uint16_t detail = 0;
    std::string key;  // the key at fault; empty when the request as a whole is
};

// Checks every entry in key order (an unknown key, or one of `withheld`, is refused as
// unknown), then that every required key is there. None when the request is accepted.
std::optional<Refusal> CheckRequest(std::string_view command, const ParamMap& entries,
                                    std::span<const std::string_view> withheld = {});

// A decimal number exactly as "%d" writes it: an optional '-', then digits without leading
// zeros ("0" alone), no blanks or '+', no "-0"; within the 64-bit range.
bool ParseDecimal(std::string_view text, std::int64_t& value);

// True when every double-byte character of the bytes is whole: a lead byte followed by a
// trail byte (0x40-0x7E, 0x80-0xFC).
bool IsWholeCp932(std::string_view bytes);

}  // namespace vonnet::emu
