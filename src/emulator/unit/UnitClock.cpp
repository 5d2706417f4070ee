/*
 * Converts between 14-digit date texts, seconds since 1970 and calendar fields, and runs a clock
 * that is a time source plus an offset. Parsing checks the text before reading its digits and
 * counts days with pure integer arithmetic; formatting goes the other way. Setting the clock
 * stores just the difference to the source, so it keeps running afterwards.
 */
#include "emulator/unit/UnitClock.h"

#include <chrono>
#include <cstdio>

#include "emulator/unit/KeyRules.h"

namespace vonnet::emu {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the civil-calendar
// conversions that need no time zone or locale).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // March 1 gives 0 and January 1 gives (153 * 10 + 2) / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, std::int64_t& m, std::int64_t& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Does not check for digits or length; the caller must have done so.
std::int64_t Field(std::string_view text, std::size_t at, std::size_t count) {
    std::int64_t value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int64_t> ParseDateTime14(std::string_view text) {
    const KeyRule rule{"DTIME", ValueRule::DateTime};
    // Must come before the Field calls, which index the text unchecked.
    if (CheckValue(rule, text) != 0) {
        return std::nullopt;
    }
    const std::int64_t days =
        DaysFromCivil(Field(text, 0, 4), Field(text, 4, 2), Field(text, 6, 2));
    return days * 86400 + Field(text, 8, 2) * 3600 + Field(text, 10, 2) * 60 + Field(text, 12, 2);
}

std::string FormatUtc(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a floor: -1 gives day 0, rest -1,
    // corrected to day -1, rest 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t y = 0;
    std::int64_t m = 0;
    std::int64_t d = 0;
    CivilFromDays(days, y, m, d);
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                  static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return text;
}

UnitClock::UnitClock()
    : utcNow_([] {
          return std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
              .count();
      }) {}

std::int64_t UnitClock::Now() const {
    return utcNow_() + offset_;
}

void UnitClock::Set(std::int64_t unitSeconds) {
    offset_ = unitSeconds - utcNow_();
}

void UnitClock::SetSource(std::function<std::int64_t()> utcNow) {
    utcNow_ = std::move(utcNow);
}

}  // namespace vonnet::emu
