// The times of the copy record: a moment to the millisecond, written in UTC as
// "2027-01-04T10:00:00.123Z" (ISO 8601), shown to the user in local time, and the dates a
// user gives to choose records by.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vonnet {

using RecordTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The machine's clock now.
RecordTime RecordTimeNow();

// "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC (years 0000-9999).
std::string FormatRecordTime(RecordTime time);

// Exactly the form FormatRecordTime writes, of a real calendar time; none otherwise.
std::optional<RecordTime> ParseRecordTime(std::string_view text);

// "YYYY-MM-DD HH:MM:SS" in the machine's time zone; the UTC form (with its Z) when the
// system cannot tell the local time.
std::string LocalTimeText(RecordTime time);

// A date the user gives: "YYYY-MM-DD", the start of that day in local time, or
// "YYYY-MM-DDTHH:MM:SSZ", that moment in UTC; none for anything else.
std::optional<RecordTime> ParseUserDate(std::string_view text);

}  // namespace vonnet
