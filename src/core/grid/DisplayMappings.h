// How the settings grid shows coded values of a history: on/off flags, intervals, alarm
// conditions, send times, file name templates and the other codes of the base unit groups.
// Pure text functions over the string table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vonnet {

// Not 0 "ON", 0 "OFF".
std::string FormatOnOff(std::int64_t value);

// Whole minutes from 1 to 60 as "%d min.", every other number of seconds as "%d sec.".
// 64 bits wide because callers pass minutes × 60 of any 32-bit key.
std::string FormatInterval(std::int64_t seconds);

// The five low bits are active low: each clear bit names its condition (limit alarm,
// sensor error, radio error, battery alarm, contact input), joined by " / ".
std::string FormatAlarmConditions(std::int32_t conditions);

// A send time code "1DHHMM": enabled flag, day (0 every day, 1 Sunday .. 7 Saturday),
// hour, minute. Empty unless the first character is "1"; characters missing at the end
// read as no digits (0), and an unknown day gives no day text.
std::string FormatSendTime(std::string_view code);

// The file name a template produces, with "<base>", "<remote>" and one "<time>" for each
// run of time tokens; the folder and the last extension are left off.
std::string FormatFileNameTemplate(std::string_view pattern);

// Summer time from DTIM DST: "OFF" when the last 11 of its first 12 characters are
// "0000+000000" (the first character of a 12-character text does not count), otherwise
// "ON".
std::string FormatSummerTime(std::string_view dst);

// The sample date shown for one of the six date formats (matched exactly); empty for any
// other text.
std::string FormatDateFormat(std::string_view format);

// How SUCP EVT0 gives the send times: true (by interval) when its first character reads as
// a digit other than 0; a character that is not a digit reads as 0 (by date and time).
bool SendsByInterval(std::string_view evt0);
// "日時による指定" or "間隔による指定".
std::string FormatSendTimeMode(std::string_view evt0);
// The send interval of an interval EVT0: "30分間隔" when its fourth character reads as 0,
// otherwise that character, "時間間隔" and the fifth and sixth characters in brackets with
// "分", e.g. "2時間間隔(15分)".
std::string FormatSendInterval(std::string_view evt0);

// The character encoding shown for ENCD MAIL or ENCD FTP. The codes mean different
// encodings by the top four bits of the base unit's serial number: 4 (ISO-8859-1 or UTF-8
// for mail, no conversion or UTF-8 for FTP), 5 and 14 (ISO-2022-JP or UTF-8 for mail, no
// conversion, UTF-8 or EUC-JP for FTP). Empty when the pair has no text.
std::string FormatMailEncoding(std::uint32_t serial, std::int32_t value);
std::string FormatFtpEncoding(std::uint32_t serial, std::int32_t value);

}  // namespace vonnet
