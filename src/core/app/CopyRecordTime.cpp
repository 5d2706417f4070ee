/*
 * Converts record times to and from text: the fixed-width UTC form, the local time shown to the
 * user and the dates a user types. ParseRecordTime and ParseUserDate share DateAtStart and
 * TimeOfDayAt, which read at fixed positions and ignore whatever follows their own part. The total
 * length and the closing characters are therefore for the two parsers to check. Text that does not
 * fit gives an empty optional.
 */
#include "core/app/CopyRecordTime.h"

#include <cstdio>

#include "core/platform/LocalTime.h"

namespace vonnet {

namespace {

using namespace std::chrono;

// The decimal digits text[at, at + count); none when any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // Keeps the loop inside the text. The callers ask for four digits at most, so the value cannot
    // overflow an int.
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool Separator(std::string_view text, std::size_t at, char expected) {
    return at < text.size() && text[at] == expected;
}

// "YYYY-MM-DD" at the start of the text, as a calendar date.
std::optional<year_month_day> DateAtStart(std::string_view text) {
    const auto y = Digits(text, 0, 4);
    const auto m = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    if (!y || !m || !d || !Separator(text, 4, '-') || !Separator(text, 7, '-')) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    // The digits alone would let 2027-02-30 through; ok() refuses it, while 2028-02-29 passes as a
    // leap day.
    return date.ok() ? std::optional(date) : std::nullopt;
}

// "THH:MM:SS" at text[10], as the time of day.
std::optional<seconds> TimeOfDayAt(std::string_view text) {
    const auto h = Digits(text, 11, 2);
    const auto m = Digits(text, 14, 2);
    const auto s = Digits(text, 17, 2);
    // The digits are tested first, so the range checks at the end never read an empty optional.
    // Hour 24 and second 60 are refused.
    if (!h || !m || !s || !Separator(text, 10, 'T') || !Separator(text, 13, ':') ||
        !Separator(text, 16, ':') || *h > 23 || *m > 59 || *s > 59) {
        return std::nullopt;
    }
    return hours{*h} + minutes{*m} + seconds{*s};
}

}  // namespace

RecordTime RecordTimeNow() {
    return floor<milliseconds>(system_clock::now());
}

std::string FormatRecordTime(RecordTime time) {
    // Rounds down, not towards zero, so the time of day is never negative: one millisecond before
    // 1970 gives 1969-12-31 and 23:59:59.999.
    const sys_days date = floor<days>(time);
    const year_month_day ymd{date};
    const hh_mm_ss<milliseconds> clock{time - date};
    char text[40];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int{ymd.year()},
        unsigned{ymd.month()}, unsigned{ymd.day()}, static_cast<int>(clock.hours().count()),
        static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
        static_cast<int>(clock.subseconds().count()));
    return text;
}

std::optional<RecordTime> ParseRecordTime(std::string_view text) {
    // 24 characters are 19 for date and time, the point, three digits and the Z.
    if (text.size() != 24 || !Separator(text, 19, '.') || !Separator(text, 23, 'Z')) {
        return std::nullopt;
    }
    const auto date = DateAtStart(text);
    const auto clock = TimeOfDayAt(text);
    const auto fraction = Digits(text, 20, 3);
    if (!date || !clock || !fraction) {
        return std::nullopt;
    }
    return RecordTime{sys_days{*date} + *clock + milliseconds{*fraction}};
}

std::string LocalTimeText(RecordTime time) {
    const std::int64_t seconds = floor<std::chrono::seconds>(time).time_since_epoch().count();
    const std::optional<platform::CivilTime> local = platform::LocalTimeOf(seconds);
    // Years outside four digits would break the column's fixed width, so they take the UTC form
    // too.
    if (!local || local->year < 0 || local->year > 9999) {
        return FormatRecordTime(time);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local->year, local->month,
                  local->day, local->hour, local->minute, local->second);
    return text;
}

std::optional<RecordTime> ParseUserDate(std::string_view text) {
    const auto date = DateAtStart(text);
    if (!date) {
        return std::nullopt;
    }
    // A bare date means local midnight, which only the platform can turn into a moment; when it
    // cannot, there is no result.
    if (text.size() == 10) {
        const platform::CivilTime midnight{int{date->year()},
                                           static_cast<int>(unsigned{date->month()}),
                                           static_cast<int>(unsigned{date->day()}),
                                           0,
                                           0,
                                           0};
        const std::optional<std::int64_t> moment = platform::MomentOfLocalTime(midnight);
        if (!moment) {
            return std::nullopt;
        }
        return RecordTime{std::chrono::seconds{*moment}};
    }
    const auto clock = TimeOfDayAt(text);
    // 20 characters are the 19 of date and time and the Z, so the form with milliseconds that
    // FormatRecordTime writes is refused here.
    if (text.size() != 20 || !clock || !Separator(text, 19, 'Z')) {
        return std::nullopt;
    }
    return RecordTime{sys_days{*date} + *clock};
}

}  // namespace vonnet
