#include "core/channels/DigitRules.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace vonnet::channels {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// One rule: lead is put before the digits; then '.' goes before position insertAt
// (0-based) and the text is cut to cut characters, kNone meaning neither. prefix goes
// before the column's unit, or is the whole unit for the columns without one.
struct DigitRule {
    std::string_view lead;
    std::size_t insertAt;
    std::size_t cut;
    std::string_view prefix;
};

// The identity rule, also for digit counts no column lists.
constexpr DigitRule kAsItIs{"", kNone, kNone, ""};

struct DigitColumnRules {
    std::string_view unit;
    // The UV quantities never show more than 5 characters, whatever the rule gave.
    bool cutToFive;
    std::array<DigitRule, 8> byDigits;  // for 1 to 8 digits
};

// In the order of DigitColumn.
constexpr std::array<DigitColumnRules, 6> kColumns{{
    // Illuminance in 0.01 lx.
    {"lx",
     false,
     {{{"0.0", kNone, kNone, ""},
       {"0.", kNone, kNone, ""},
       {"", 1, kNone, ""},
       {"", 2, 5, ""},
       {"", 3, 5, ""},
       {"", kNone, 4, ""},
       {"", 2, 5, "k"},
       {"", 3, 5, "k"}}}},
    // UV intensity in µW/cm2.
    {"W/cm2",
     true,
     {{{"0.00", kNone, kNone, "m"},
       {"0.0", kNone, kNone, "m"},
       {"0.", kNone, kNone, "m"},
       {"", 1, kNone, "m"},
       {"", 2, 5, "m"},
       {"", 3, 5, "m"},
       {"", kNone, 4, "m"},
       {"", 2, 5, ""}}}},
    // Cumulative illuminance in lxh.
    {"lxh",
     false,
     {{kAsItIs,
       kAsItIs,
       kAsItIs,
       kAsItIs,
       {"", 2, 5, "k"},
       {"", 3, 5, "k"},
       {"", kNone, 4, "k"},
       {"", 2, 5, "M"}}}},
    // Cumulative UV intensity in µW/cm2h.
    {"W/cm2h",
     true,
     {{{"0.00", kNone, kNone, "m"},
       {"0.0", kNone, kNone, "m"},
       {"0.", kNone, kNone, "m"},
       {"", 1, kNone, "m"},
       {"", 2, 5, "m"},
       {"", 3, 5, "m"},
       {"", kNone, 4, "m"},
       {"", 2, 5, ""}}}},
    // Voltage in 0.1 mV; the prefix column is the whole unit.
    {"",
     false,
     {{{"0.", kNone, kNone, "mV"},
       {"", 1, kNone, "mV"},
       {"", 2, kNone, "mV"},
       {"", 3, kNone, "mV"},
       {"", 1, 5, "V"},
       {"", 2, 5, "V"},
       kAsItIs,
       kAsItIs}}},
    // Current in 0.01 mA; the prefix column is the whole unit.
    {"",
     false,
     {{{"0.0", kNone, kNone, "mA"},
       {"0.", kNone, kNone, "mA"},
       {"", 1, kNone, "mA"},
       {"", 2, kNone, "mA"},
       {"", 3, 5, "mA"},
       {"", 1, 5, "A"},
       kAsItIs,
       kAsItIs}}},
}};

}  // namespace

DigitText ApplyDigitRules(DigitColumn column, std::int32_t value) {
    const DigitColumnRules& rules = kColumns.at(static_cast<std::size_t>(column));
    const std::string digits = std::to_string(std::llabs(std::int64_t{value}));
    const std::size_t count = digits.size();
    const DigitRule& rule = count <= rules.byDigits.size() ? rules.byDigits.at(count - 1) : kAsItIs;

    std::string number = std::string(rule.lead) + digits;
    if (rule.insertAt != kNone && rule.insertAt <= number.size()) {
        number.insert(rule.insertAt, 1, '.');
    }
    if (rule.cut != kNone && number.size() > rule.cut) {
        number.resize(rule.cut);
    }
    if (rules.cutToFive && number.size() > 5) {
        number.resize(5);
    }
    if (value < 0) {
        number.insert(0, 1, '-');
    }
    return DigitText{number, std::string(rule.prefix) + std::string(rules.unit)};
}

std::string FormatByDigitRules(DigitColumn column, std::int32_t value, bool withUnit) {
    DigitText text = ApplyDigitRules(column, value);
    if (withUnit && !text.unit.empty()) {
        text.number += " " + text.unit;
    }
    return text.number;
}

}  // namespace vonnet::channels
