#include "emulator/unit/KeyRules.h"

#include <algorithm>
#include <array>

#include "core/text/Cp932.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu {

namespace {

using R = ValueRule;

// The tables name each key's limits as the setters do: a text ≤ n is {0, n}, a text 1 to n
// is {1, n}, a text of exactly n bytes is {n, n}; a plain number is the 32-bit range.
constexpr KeyRule kUinf[] = {
    {"DESC", R::Text, 0, 64},
    {"NAME", R::Text, 1, 32},
    {"UNITS", R::Number, 0, 1},
};

// DTIME carries no limits because CheckDateTime fixes the length itself. DIFF and DST have equal
// limits, so any other length is refused as kDetailWrongLength.
constexpr KeyRule kDtim[] = {
    {"DIFF", R::Text, 5, 5},  {"DST", R::Text, 26, 26},  {"DTIME", R::DateTime},
    {"FORM", R::Text, 0, 31}, {"SYNC", R::Number, 0, 2}, {"ZONE", R::Text, 0, 64},
};

constexpr KeyRule kNetp[] = {
    {"DHCP", R::Number, 0, 1}, {"DNS1", R::Text, 1, 15}, {"DNS2", R::Text, 1, 15},
    {"GW", R::Text, 1, 15},    {"IP", R::Text, 1, 15},   {"MASK", R::Text, 1, 15},
    {"PW", R::Text, 6, 64},
};

constexpr KeyRule kWlan[] = {
    {"CH", R::Number, 0, 13}, {"PSK", R::Text, 1, 64}, {"SEC", R::Number, 0, 4},
    {"SSID", R::Text, 0, 32}, {"WEP", R::Text, 1, 26},
};

// The 32-bit rows still refuse something: 2147483648 parses as a number but is then above
// kInt32High.
constexpr KeyRule kNsrv[] = {
    {"AUTHEN", R::YesNo},
    {"AUTHID", R::Text, 0, 64},
    {"AUTHPW", R::Text, 0, 64},
    {"BEFORE", R::YesNo},
    {"DESCF", R::Text, 0, 64},
    {"FROM", R::Text, 0, 64},
    {"FTPID", R::Text, 0, 64},
    {"FTPPT", R::Number, kInt32Low, kInt32High},
    {"FTPPW", R::Text, 0, 64},
    {"FTPSV", R::Text, 0, 64},
    {"PASV", R::YesNo},
    {"POPID", R::Text, 0, 64},
    {"POPPT", R::Number, kInt32Low, kInt32High},
    {"POPPW", R::Text, 0, 64},
    {"POPSV", R::Text, 0, 64},
    {"RESPT", R::Number, kInt32Low, kInt32High},
    {"SMTPPT", R::Number, kInt32Low, kInt32High},
    {"SMTPSV", R::Text, 0, 64},
    {"SNTP1", R::Text, 0, 64},
    {"SNTP2", R::Text, 0, 64},
    {"SOCPT", R::Number, kInt32Low, kInt32High},
    {"UDPPT", R::Number, kInt32Low, kInt32High},
};

constexpr KeyRule kEncd[] = {
    {"FTP", R::Number, kInt32Low, kInt32High},
    {"MAIL", R::Number, kInt32Low, kInt32High},
};

constexpr KeyRule kCurp[] = {
    {"ATTACH", R::Text, 0, 64}, {"BIND", R::Number, 0, 1}, {"DIR", R::Text, 0, 192},
    {"ENABLE", R::YesNo},       {"FNAME", R::Text, 0, 64}, {"INT", R::Number, 1, 1440},
    {"ROUTE", R::Number, 0, 2}, {"SBJ", R::Text, 0, 64},   {"TO1", R::Text, 0, 64},
};

constexpr KeyRule kWarp[] = {
    {"BODY", R::Text, 0, 64},
    {"ENABLE", R::YesNo},
    {"EXT", R::Number, kInt32Low, kInt32High},
    {"FN1", R::Number, kInt32Low, kInt32High},
    {"FN2", R::Number, kInt32Low, kInt32High},
    {"FN3", R::Number, kInt32Low, kInt32High},
    {"FN4", R::Number, kInt32Low, kInt32High},
    {"INT", R::Number, 0, 1440},
    {"ROUTE", R::Number, 0, 2},
    {"SBJ", R::Text, 0, 64},
    {"TO1", R::Text, 0, 64},
    {"TO2", R::Text, 0, 64},
    {"TO3", R::Text, 0, 64},
    {"TO4", R::Text, 0, 64},
};

// EVT0 ... EVT8 and DRNG are stored by the PC without a setter: any text.
constexpr KeyRule kSucp[] = {
    {"ATTACH", R::Text, 0, 64},     {"DIR", R::Text, 0, 192},       {"DRNG", R::Text, 0, kNoLimit},
    {"ENABLE", R::YesNo},           {"EVT0", R::Text, 0, kNoLimit}, {"EVT1", R::Text, 0, kNoLimit},
    {"EVT2", R::Text, 0, kNoLimit}, {"EVT3", R::Text, 0, kNoLimit}, {"EVT4", R::Text, 0, kNoLimit},
    {"EVT5", R::Text, 0, kNoLimit}, {"EVT6", R::Text, 0, kNoLimit}, {"EVT7", R::Text, 0, kNoLimit},
    {"EVT8", R::Text, 0, kNoLimit}, {"FNAME", R::Text, 0, 64},      {"ROUTE", R::Number, 0, 1},
    {"SBJ", R::Text, 0, 64},        {"TO1", R::Text, 0, 64},
};

constexpr KeyRule kGsmp[] = {
    {"GPS", R::YesNo},   {"SMS1", R::Text, 0, 16},  {"SMS2", R::Text, 0, 16},
    {"SMSEN", R::YesNo}, {"SMSPW", R::SmsPassword},
};

constexpr KeyRule kApns[] = {
    {"APID", R::Text, 0, 32},
    {"APNAME", R::Text, 0, 32},
    {"APPW", R::Text, 0, 32},
    {"AUTH", R::Number, kInt32Low, kInt32High},
};

// The settings area is 8192 bytes; which keys go together is the area's business.
constexpr KeyRule kRsetf[] = {
    {"OFFSET", R::Number, 0, kInt32High, true},
    {"SIZE", R::Number, 1, 8192, true},
};

// No key is required, so a request with only SAVE passes these rules as well as one with DATA and
// OFFSET.
constexpr KeyRule kWsetf[] = {
    {"DATA", R::Block, 0, kNoLimit},
    {"OFFSET", R::Number, 0, kInt32High},
    {"SAVE", R::Number, 0, kInt32High},
};

constexpr KeyRule kEiset[] = {
    {"ACT", R::Number, kInt32Low, kInt32High, true},
};

// A remote unit takes a BAND of three bits, like a registration group.
constexpr KeyRule kEireg[] = {
    {"BAND", R::Number, 0, 7, true},  {"CH", R::Number, 0, 255, true},
    {"ID", R::Block, 8, 8, true},     {"NAME", R::PaddedName, 8, 8, true},
    {"NUM", R::Number, 0, 250, true},
};

// The spans point at the constant arrays above, which last as long as the program, so rules handed
// out by the lookups stay valid.
struct CommandTable {
    std::string_view command;
    std::span<const KeyRule> keys;
};

constexpr std::array<CommandTable, 15> kTables{{
    {"WUINF", kUinf},
    {"WDTIM", kDtim},
    {"WNETP", kNetp},
    {"WWLAN", kWlan},
    {"WNSRV", kNsrv},
    {"WENCD", kEncd},
    {"WCURP", kCurp},
    {"WWARP", kWarp},
    {"WSUCP", kSucp},
    {"WGSMP", kGsmp},
    {"EAPNS", kApns},
    {"RSETF", kRsetf},
    {"WSETF", kWsetf},
    {"EISET", kEiset},
    {"EIREG", kEireg},
}};

std::uint16_t CheckRange(std::int64_t value, const KeyRule& rule) {
    if (value < rule.low) {
        return kDetailBelowRange;
    }
    if (value > rule.high) {
        return kDetailAboveRange;
    }
    return 0;
}

// Equal limits are tested first so that a fixed-size value gets its own detail: 4 bytes against
// {5, 5} give kDetailWrongLength, while against {1, 32} an empty value is too short and 33 bytes
// are too long.
std::uint16_t CheckLength(std::size_t length, const KeyRule& rule) {
    const auto bytes = static_cast<std::int64_t>(length);
    if (rule.low == rule.high && bytes != rule.low) {
        return kDetailWrongLength;
    }
    if (bytes < rule.low) {
        return kDetailTextTooShort;
    }
    if (bytes > rule.high) {
        return kDetailTextTooLong;
    }
    return 0;
}

// The range leaves out 0x7F and overlaps ASCII, 'A' being 0x41, so this test means something only
// for the byte after a lead byte.
bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool IsAsciiAlphanumeric(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z');
}

// month must be 1 to 12, or the index leaves the array; CheckDateTime tests it before calling.
// Years divisible by 100 need 400 as well: 2000 has a 29 February, 1900 does not.
int DaysInMonth(std::int64_t year, std::int64_t month) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The caller must have checked that the range lies inside text and holds digits only;
// CheckDateTime does both first. From "20240229120000", position 4 and count 2 give 2.
std::int64_t Digits(std::string_view text, std::size_t at, std::size_t count) {
    std::int64_t value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::uint16_t CheckDateTime(std::string_view value) {
    if (value.size() != 14) {
        return kDetailWrongLength;
    }
    if (!std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return kDetailBadDateTime;
    }
    const std::int64_t year = Digits(value, 0, 4);
    const std::int64_t month = Digits(value, 4, 2);
    const std::int64_t day = Digits(value, 6, 2);
    // The && chain stops at a bad month before DaysInMonth can index with it. 20240229120000
    // passes, while 20230229120000 fails because February 2023 has 28 days. Hour, minute and
    // second need no lower limit, as digits cannot give a negative number.
    const bool valid = year >= 1970 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month) && Digits(value, 8, 2) <= 23 &&
                       Digits(value, 10, 2) <= 59 && Digits(value, 12, 2) <= 59;
    return valid ? 0 : kDetailBadDateTime;
}

// The whole value is searched for a lead byte before the letter and digit test, since a lead byte
// would fail that test too and be reported as kDetailNotAlphanumeric instead of kDetailDoubleByte.
std::uint16_t CheckSmsPassword(std::string_view value) {
    if (value.size() != 4) {
        return kDetailWrongLength;
    }
    const auto bytes = [&](auto predicate) {
        return std::any_of(value.begin(), value.end(),
                           [&](char c) { return predicate(static_cast<unsigned char>(c)); });
    };
    if (bytes([](unsigned char b) { return IsCp932LeadByte(b); })) {
        return kDetailDoubleByte;
    }
    if (bytes([](unsigned char b) { return !IsAsciiAlphanumeric(b); })) {
        return kDetailNotAlphanumeric;
    }
    return 0;
}

// Splits the value at its first zero byte. "AB" and six zeros pass for a size of 8, but a letter
// after the first zero gives kDetailBadText. Eight zeros pass as an empty name.
std::uint16_t CheckPaddedName(std::string_view value, const KeyRule& rule) {
    if (static_cast<std::int64_t>(value.size()) != rule.high) {
        return kDetailWrongLength;
    }
    // Without a zero byte find gives npos, and min turns that into the full size, leaving no fill
    // to check.
    const std::size_t end = std::min(value.find('\0'), value.size());
    const std::string_view fill = value.substr(end);
    const bool zeroFilled = std::all_of(fill.begin(), fill.end(), [](char c) { return c == 0; });
    return zeroFilled && IsWholeCp932(value.substr(0, end)) ? 0 : kDetailBadText;
}

}  // namespace

std::span<const KeyRule> CommandKeyRules(std::string_view command) {
    const auto it = std::find_if(kTables.begin(), kTables.end(),
                                 [command](const CommandTable& t) { return t.command == command; });
    return it == kTables.end() ? std::span<const KeyRule>{} : it->keys;
}

// The pointer leads into the constant tables and needs no release. An unknown command has an empty
// rule list, so it ends in nullptr just like an unknown key.
const KeyRule* FindKeyRule(std::string_view command, std::string_view key) {
    const auto rules = CommandKeyRules(command);
    const auto it = std::find_if(rules.begin(), rules.end(),
                                 [key](const KeyRule& rule) { return rule.key == key; });
    return it == rules.end() ? nullptr : &*it;
}

// value is written only on success. "-12" is read as 12 and then negated; "007" and "-0" fail the
// first test, and "+5" fails in the digit loop.
bool ParseDecimal(std::string_view text, std::int64_t& value) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // 18 digits always fit in 64 bits. The rules' ranges are 32-bit, so a longer number
    // could only be out of range; it is refused as no number at all.
    if (digits.empty() || digits.size() > 18 || (digits.front() == '0' && digits.size() > 1) ||
        (negative && digits == "0")) {
        return false;
    }
    std::int64_t result = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        result = result * 10 + (c - '0');
    }
    value = negative ? -result : result;
    return true;
}

// Walks from the start because a byte's role depends on the one before it: 0x83 0x41 is one
// character, not a lead byte and an 'A'. Skipping the trail byte keeps it from being taken for a
// lead byte, as in 0x83 0x83. An empty input is whole.
bool IsWholeCp932(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 >= bytes.size() || !IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
                return false;
            }
            ++i;
        }
    }
    return true;
}

std::uint16_t CheckValue(const KeyRule& rule, std::string_view value) {
    switch (rule.rule) {
        case ValueRule::Text: {
            // Length comes before encoding, so a text that breaks both rules is refused for its
            // length.
            const std::uint16_t length = CheckLength(value.size(), rule);
            return length != 0 ? length : (IsWholeCp932(value) ? 0 : kDetailBadText);
        }
        case ValueRule::Number: {
            std::int64_t number = 0;
            return ParseDecimal(value, number) ? CheckRange(number, rule) : kDetailNotANumber;
        }
        case ValueRule::YesNo:
            return value == "0" || value == "1" ? 0 : kDetailNotANumber;
        case ValueRule::SmsPassword:
            return CheckSmsPassword(value);
        case ValueRule::DateTime:
            return CheckDateTime(value);
        case ValueRule::Block:
            return CheckLength(value.size(), rule);
        case ValueRule::PaddedName:
            return CheckPaddedName(value, rule);
    }
    return kDetailMalformed;
}

// Entries are judged before absent keys, so a bad value is reported even when a required key is
// missing too. An EIREG without NUM whose other values pass gives kDetailMissingKey with "NUM". A
// command without a table is accepted when it has no entries.
std::optional<Refusal> CheckRequest(std::string_view command, const ParamMap& entries,
                                    std::span<const std::string_view> withheld) {
    for (const auto& [key, value] : entries) {
        const KeyRule* rule = FindKeyRule(command, key);
        if (rule == nullptr || std::find(withheld.begin(), withheld.end(), key) != withheld.end()) {
            return Refusal{kDetailUnknownKey, key};
        }
        if (const std::uint16_t detail = CheckValue(*rule, value); detail != 0) {
            return Refusal{detail, key};
        }
    }
    for (const KeyRule& rule : CommandKeyRules(command)) {
        if (rule.required && entries.find(rule.key) == entries.end()) {
            return Refusal{kDetailMissingKey, std::string(rule.key)};
        }
    }
    return std::nullopt;
}

}  // namespace vonnet::emu
