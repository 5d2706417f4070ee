/*
 * Pins down the display text that the formatters in DisplayMappings.h produce for raw setting
 * values: flags, intervals, alarm masks, send times, file name patterns and encodings. Most checks
 * are table-driven: a small struct holds an input with its expected text, a TEST_P body passes the
 * input to the formatter and compares, and INSTANTIATE_TEST_SUITE_P supplies the rows. A fixture
 * can have several tables, each under its own prefix, and a row is known in the test output by
 * that prefix and its position. The tests share no mutable state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/grid/DisplayMappings.h"

namespace vonnet {
namespace {

TEST(FormatOnOff, ZeroIsOffEverythingElseOn) {
    EXPECT_EQ(FormatOnOff(0), "OFF");
    EXPECT_EQ(FormatOnOff(1), "ON");
    EXPECT_EQ(FormatOnOff(2), "ON");
    // A negative value is ON too, so the rule is "not zero" rather than "greater than zero".
    EXPECT_EQ(FormatOnOff(-1), "ON");
}

struct IntervalCase {
    // 64 bits wide because the largest row, 128849018820, does not fit in 32 bits.
    std::int64_t seconds;
    const char* text;
};

class FormatIntervalTest : public testing::TestWithParam<IntervalCase> {};

// Minutes appear for exact multiples of 60 from 60 to 3600; everything else stays in seconds. So
// 120 gives "2 min.", while 61 has a remainder and 5400, though exactly 90 minutes, is past the
// hour.
TEST_P(FormatIntervalTest, ShowsWholeMinutesUpToAnHour) {
    EXPECT_EQ(FormatInterval(GetParam().seconds), GetParam().text);
}

// The rows sit on both sides of each limit: 59, 60 and 61 around the first minute, 3600 and 3601
// around the hour. Zero and -60 divide evenly by 60 but still show seconds. The LL suffix makes
// the last product 64-bit; as a plain int multiplication it would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, FormatIntervalTest,
                         testing::Values(IntervalCase{0, "0 sec."}, IntervalCase{59, "59 sec."},
                                         IntervalCase{60, "1 min."}, IntervalCase{61, "61 sec."},
                                         IntervalCase{120, "2 min."}, IntervalCase{3600, "60 min."},
                                         IntervalCase{3601, "3601 sec."},
                                         IntervalCase{7200, "7200 sec."},
                                         IntervalCase{5400, "5400 sec."},
                                         IntervalCase{-60, "-60 sec."},
                                         // INT32_MAX minutes, as the alarm group passes it.
                                         IntervalCase{2147483647LL * 60, "128849018820 sec."}));

// Indexed by bit number: entry 0 belongs to bit 0 and entry 4 to bit 4. The loops below rely on
// this order, which is also the order of the names in the output.
constexpr const char* kConditionNames[] = {"上下限値警報", "センサエラー", "無線通信エラー",
                                           "電池警報", "接点入力"};

// The mask is inverted: a clear bit names its condition and a set bit hides it, so 0 gives the
// full list. 32 sets just bit 5, which leaves the low five clear and must give the same list.
TEST(FormatAlarmConditions, AllBitsClearNamesEveryCondition) {
    EXPECT_EQ(FormatAlarmConditions(0),
              "上下限値警報 / センサエラー / 無線通信エラー / 電池警報 / 接点入力");
    // Only the five low bits count.
    EXPECT_EQ(FormatAlarmConditions(32), FormatAlarmConditions(0));
}

// 31 is binary 11111, so nothing is left to name, and -1 has those five bits set as well. 30
// (11110) clears bit 0 and gives the first name; 28 (11100) clears bits 0 and 1 and gives the
// first two, joined by " / ".
TEST(FormatAlarmConditions, AllBitsSetNamesNone) {
    EXPECT_EQ(FormatAlarmConditions(31), "");
    EXPECT_EQ(FormatAlarmConditions(-1), "");
    EXPECT_EQ(FormatAlarmConditions(30), "上下限値警報");
    EXPECT_EQ(FormatAlarmConditions(28), "上下限値警報 / センサエラー");
}

TEST(FormatAlarmConditions, EachClearBitNamesItsOwnCondition) {
    for (int bit = 0; bit < 5; ++bit) {
        // Adds the bit number to any failure message in this pass, since both expectations are the
        // same source lines for all five bits.
        SCOPED_TRACE(bit);
        // Clears one bit out of the five. For bit 2 the mask is 31 - 4 = 27, which must give entry
        // 2 alone, without a separator.
        EXPECT_EQ(FormatAlarmConditions(31 & ~(1 << bit)), kConditionNames[bit]);
        // Only this bit set: the four others, in bit order.
        std::string others;
        for (int other = 0; other < 5; ++other) {
            if (other != bit) {
                // The separator depends on whether text has been collected, not on the index: when
                // bit 0 is the one left out, the first name added is entry 1 and must not get a
                // leading " / ".
                others += others.empty() ? "" : " / ";
                others += kConditionNames[other];
            }
        }
        EXPECT_EQ(FormatAlarmConditions(1 << bit), others);
    }
}

struct SendTimeCase {
    const char* code;
    const char* text;
};

class FormatSendTimeTest : public testing::TestWithParam<SendTimeCase> {};

// The code is read by position: character 1 must be '1' or the result is empty, character 2 picks
// the day, characters 3 and 4 are the hour, 5 and 6 the minute. "172359" is thus enabled, day 7,
// 23:59.
TEST_P(FormatSendTimeTest, ShowsDayHourAndMinute) {
    EXPECT_EQ(FormatSendTime(GetParam().code), GetParam().text);
}

// Day 0 is every day, and 1 to 7 run from Sunday to Saturday. Two spaces separate day and time,
// and they remain when the day text is empty.
INSTANTIATE_TEST_SUITE_P(Days, FormatSendTimeTest,
                         testing::Values(SendTimeCase{"100800", "毎日  08:00"},
                                         SendTimeCase{"111230", "日曜日  12:30"},
                                         SendTimeCase{"121230", "月曜日  12:30"},
                                         SendTimeCase{"131230", "火曜日  12:30"},
                                         SendTimeCase{"141230", "水曜日  12:30"},
                                         SendTimeCase{"151230", "木曜日  12:30"},
                                         SendTimeCase{"161230", "金曜日  12:30"},
                                         SendTimeCase{"172359", "土曜日  23:59"},
                                         // Unknown days give no day text, the time stays.
                                         SendTimeCase{"181230", "  12:30"},
                                         SendTimeCase{"1x0905", "  09:05"}));

// Any first character other than '1' disables the entry, whatever follows: '0', '2', a space or no
// character at all.
INSTANTIATE_TEST_SUITE_P(Disabled, FormatSendTimeTest,
                         testing::Values(SendTimeCase{"000800", ""}, SendTimeCase{"200800", ""},
                                         SendTimeCase{"", ""}, SendTimeCase{"0", ""},
                                         SendTimeCase{" 10800", ""}));

// Missing digits count as zero and the parts are padded to two digits. "101" has just "1" for the
// hour, giving 01:00, and "10123" has just "3" for the minute, giving 12:03.
INSTANTIATE_TEST_SUITE_P(
    ShortAndOdd, FormatSendTimeTest,
    testing::Values(SendTimeCase{"1", "  00:00"}, SendTimeCase{"10", "毎日  00:00"},
                    SendTimeCase{"101", "毎日  01:00"}, SendTimeCase{"1012", "毎日  12:00"},
                    SendTimeCase{"10123", "毎日  12:03"},
                    // Characters after the sixth are not read.
                    SendTimeCase{"10235959", "毎日  23:59"},
                    // Hour and minute are read as decimals: digits up to the first other.
                    SendTimeCase{"10ab05", "毎日  00:05"}, SendTimeCase{"101a5b", "毎日  01:05"},
                    // Counted in characters: a multi-byte second character is no day and
                    // does not shift the hour.
                    SendTimeCase{"1日1230", "  12:30"}));

struct TemplateCase {
    const char* pattern;
    const char* name;
};

class FormatFileNameTemplateTest : public testing::TestWithParam<TemplateCase> {};

// "*B" becomes <base>, "*C" becomes <remote>, and a run of time tokens collapses into a single
// <time>. The folder part and the last extension are not shown.
TEST_P(FormatFileNameTemplateTest, ShowsTheFileNamePart) {
    EXPECT_EQ(FormatFileNameTemplate(GetParam().pattern), GetParam().name);
}

// In the first row "_" lies between two time tokens and vanishes with the run. In the second, the
// "_" after "*B" and "*C" lies outside any run and is kept, while the dashes inside the date go.
INSTANTIATE_TEST_SUITE_P(Examples, FormatFileNameTemplateTest,
                         testing::Values(TemplateCase{"*Y*m*d_*H*i.csv", "<time>"},
                                         TemplateCase{"*B_*C_*Y-*m-*d.csv",
                                                      "<base>_<remote>_<time>"},
                                         TemplateCase{"log*Y*m*d", "log<time>"}));

INSTANTIATE_TEST_SUITE_P(
    TimeRuns, FormatFileNameTemplateTest,
    testing::Values(
        // Every time letter starts a run.
        TemplateCase{"*Y", "<time>"}, TemplateCase{"*y", "<time>"}, TemplateCase{"*M", "<time>"},
        TemplateCase{"*m", "<time>"}, TemplateCase{"*n", "<time>"}, TemplateCase{"*d", "<time>"},
        TemplateCase{"*j", "<time>"}, TemplateCase{"*H", "<time>"}, TemplateCase{"*i", "<time>"},
        TemplateCase{"*s", "<time>"},
        // Characters after the last token of a run stay, those between tokens go.
        TemplateCase{"*Hh", "<time>h"}, TemplateCase{"*Y*m*d_*B", "<time>_<base>"},
        TemplateCase{"*B_*Y*m*d-*H*i.csv", "<base>_<time>"},
        TemplateCase{"*Y-*m_*C-x", "<time>_<remote>-x"},
        // Inside a run any star pair is skipped, even one that alone would end the scan.
        TemplateCase{"*Y*x_y", "<time>_y"}, TemplateCase{"*Y**z", "<time>z"},
        // A final star ends a run (the scan resumes after its last pair) and then the scan.
        TemplateCase{"*Y_*", "<time>_"}, TemplateCase{"*Y*m_*", "<time>_"},
        // A new run after *B or *C.
        TemplateCase{"*Y*B*d", "<time><base><time>"}));

// A pair inside a run is a "*" and one character, of one byte or of several.
INSTANTIATE_TEST_SUITE_P(
    CharacterAfterStar, FormatFileNameTemplateTest,
    testing::Values(
        // At the end of a run: the characters after the pair stay.
        TemplateCase{"*Y*データ.csv", "<time>ータ"}, TemplateCase{"*Y*x.csv", "<time>"},
        TemplateCase{"*Y*éa", "<time>a"}, TemplateCase{"*Y*ｱb", "<time>b"},
        TemplateCase{"*Y*😀c", "<time>c"},
        // In the middle of a run: dropped with the characters up to the next pair.
        TemplateCase{"*Y*データ*m.csv", "<time>"}, TemplateCase{"*Y*x_*m-z", "<time>-z"},
        TemplateCase{"*H*時*B.txt", "<time><base>"}, TemplateCase{"*H*t*B.txt", "<time><base>"},
        // At the start of a run a "*" needs a time letter: any other character ends the scan.
        TemplateCase{"ab*データ*Y", "ab"}, TemplateCase{"ab*x*Y", "ab"}));

// A star that starts no known token ends the scan, and the text collected so far is the result:
// "ab*xcd*B" stops at "*x" and never reaches "*B". Letter case matters, so "*b" is not "*B".
INSTANTIATE_TEST_SUITE_P(EndOfScan, FormatFileNameTemplateTest,
                         testing::Values(TemplateCase{"*", ""}, TemplateCase{"abc*", "abc"},
                                         TemplateCase{"*x", ""}, TemplateCase{"ab*xcd*B", "ab"},
                                         TemplateCase{"*b", ""}, TemplateCase{"*B*", "<base>"},
                                         TemplateCase{"", ""}));

// Both slash kinds separate folders, and a token in a folder name leaves no trace. A dot in a
// folder is no extension: "dir.v1/name" keeps "name". Just the last extension goes, so "a.b.csv"
// gives "a.b".
INSTANTIATE_TEST_SUITE_P(
    FoldersAndExtensions, FormatFileNameTemplateTest,
    testing::Values(TemplateCase{"data/*B/*Y*m*d.csv", "<time>"},
                    TemplateCase{"C:\\logs\\*C.txt", "<remote>"},
                    TemplateCase{"dir.v1/name", "name"}, TemplateCase{"dir.v1/", ""},
                    TemplateCase{"a.b.csv", "a.b"}, TemplateCase{"name", "name"},
                    TemplateCase{"*Y.*m", "<time>"}, TemplateCase{"*B.tar.gz", "<base>.tar"},
                    TemplateCase{"記録*Y.csv", "記録<time>"}));

// Used by both the summer time and the date format tests.
struct TextCase {
    const char* input;
    const char* text;
};

class FormatSummerTimeTest : public testing::TestWithParam<TextCase> {};

TEST_P(FormatSummerTimeTest, OffOnlyForTheZeroRule) {
    EXPECT_EQ(FormatSummerTime(GetParam().input), GetParam().text);
}

// The OFF rows all contain "0000+000000", at the start or after one other character, with or
// without more text behind it. The ON rows do not: "0000+00000" is one zero short, and
// "00000+000001" ends in a 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatSummerTimeTest,
    testing::Values(TextCase{"0000+000000", "OFF"}, TextCase{"00000+000000", "OFF"},
                    TextCase{"X0000+000000", "OFF"}, TextCase{"10000+0000001111", "OFF"},
                    TextCase{"00000+0000000000+000000000", "OFF"}, TextCase{"00000+000001", "ON"},
                    TextCase{"0000+00000", "ON"}, TextCase{"10300+0200000", "ON"},
                    TextCase{"", "ON"}));

class FormatDateFormatTest : public testing::TestWithParam<TextCase> {};

TEST_P(FormatDateFormatTest, MatchesExactly) {
    EXPECT_EQ(FormatDateFormat(GetParam().input), GetParam().text);
}

// The six accepted patterns all show the same sample moment. Its month 03 and day 01 differ, so a
// swapped order would be visible. Matching is exact: a lower-case "*y" or one trailing space gives
// an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, FormatDateFormatTest,
                         testing::Values(TextCase{"*Y-*m-*d *H:*i:*s", "2009-03-01 09:00:00"},
                                         TextCase{"*Y-*M-*d *H:*i:*s", "2009-Mar-01 09:00:00"},
                                         TextCase{"*m-*d-*Y *H:*i:*s", "03-01-2009 09:00:00"},
                                         TextCase{"*M-*d-*Y *H:*i:*s", "Mar-01-2009 09:00:00"},
                                         TextCase{"*d-*m-*Y *H:*i:*s", "01-03-2009 09:00:00"},
                                         TextCase{"*d-*M-*Y *H:*i:*s", "01-Mar-2009 09:00:00"},
                                         TextCase{"*y-*m-*d *H:*i:*s", ""},
                                         TextCase{"*Y-*m-*d *H:*i:*s ", ""}, TextCase{"", ""}));

struct EventCase {
    const char* evt0;
    bool byInterval;
    const char* mode;
    const char* interval;
};

class SendIntervalTest : public testing::TestWithParam<EventCase> {};

// The first character decides the mode and the fourth gives the hours; the minutes are the text
// from the fifth on. The interval is formatted in either mode, so "000215" still reads as 2 hours
// and 15 minutes although its mode is by date and time.
TEST_P(SendIntervalTest, ReadsModeAndInterval) {
    EXPECT_EQ(SendsByInterval(GetParam().evt0), GetParam().byInterval);
    EXPECT_EQ(FormatSendTimeMode(GetParam().evt0), GetParam().mode);
    EXPECT_EQ(FormatSendInterval(GetParam().evt0), GetParam().interval);
}

// A fourth character that is 0, missing or not a digit falls back to the 30-minute text. Minutes
// are copied as text without padding: "100300" shows 00, and "1002" leaves the place before the
// minute sign empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendIntervalTest,
    testing::Values(EventCase{"100215", true, "間隔による指定", "2時間間隔(15分)"},
                    EventCase{"100300", true, "間隔による指定", "3時間間隔(00分)"},
                    EventCase{"900000", true, "間隔による指定", "30分間隔"},
                    EventCase{"1002", true, "間隔による指定", "2時間間隔(分)"},
                    EventCase{"100", true, "間隔による指定", "30分間隔"},
                    EventCase{"100x15", true, "間隔による指定", "30分間隔"},
                    EventCase{"000215", false, "日時による指定", "2時間間隔(15分)"},
                    EventCase{"x00215", false, "日時による指定", "2時間間隔(15分)"},
                    EventCase{"", false, "日時による指定", "30分間隔"}));

// Bytes that form no character count as the one U+FFFD each ill-formed subpart is shown as:
// an overlong form or a surrogate is several characters, not one. (Octal escapes, so that
// the digits after them stay digits: \343\201\202 is E3 81 82, あ; \300\257 C0 AF, an overlong
// "/"; \355\240\200 ED A0 80, U+D800.)
INSTANTIATE_TEST_SUITE_P(
    IllFormedBytes, SendIntervalTest,
    testing::Values(EventCase{"10\343\201\202215", true, "間隔による指定", "2時間間隔(15分)"},
                    EventCase{"10\300\257215", true, "間隔による指定", "30分間隔"},
                    EventCase{"10\355\240\20015", true, "間隔による指定", "30分間隔"},
                    EventCase{"1\343\201215", true, "間隔による指定", "1時間間隔(5分)"},
                    EventCase{"\365\201\201\201", false, "日時による指定", "30分間隔"}));

struct EncodingCase {
    // Unsigned, so that serials with the top bit set, such as 0xE0A20F15, fit.
    std::uint32_t serial;
    std::int32_t value;
    const char* mail;
    const char* ftp;
};

class EncodingTest : public testing::TestWithParam<EncodingCase> {};

// The top hex digit of the serial selects the set of encodings, and the value then selects within
// it. Mail and FTP can differ for the same pair: with digit 5, value 2 has no mail text but gives
// EUC-JP for FTP.
TEST_P(EncodingTest, DependsOnTheTopFourBits) {
    EXPECT_EQ(FormatMailEncoding(GetParam().serial, GetParam().value), GetParam().mail);
    EXPECT_EQ(FormatFtpEncoding(GetParam().serial, GetParam().value), GetParam().ftp);
}

// Digits 4, 5 and E are known; 0, 3, 6 and F give empty texts. 0x509C1234 and 0x609C1234 differ in
// the top digit alone, which shows that the lower bits play no part. Values outside the known
// range, such as -1, are empty as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingTest,
    testing::Values(EncodingCase{0x40A03A7C, 0, "ISO-8859-1", "変換しない"},
                    EncodingCase{0x4FFFFFFF, 1, "UTF-8", "UTF-8"},
                    EncodingCase{0x40000000, 2, "", ""},
                    EncodingCase{0x509C1234, 0, "ISO-2022-JP", "変換しない"},
                    EncodingCase{0x509C1234, 1, "UTF-8", "UTF-8"},
                    EncodingCase{0x509C1234, 2, "", "EUC-JP"},
                    EncodingCase{0xE0A20F15, 0, "ISO-2022-JP", "変換しない"},
                    EncodingCase{0xE0A20F15, 2, "", "EUC-JP"}, EncodingCase{0xE0A20F15, -1, "", ""},
                    EncodingCase{0x00000000, 0, "", ""}, EncodingCase{0x609C1234, 0, "", ""},
                    EncodingCase{0xF09C1234, 1, "", ""}, EncodingCase{0x309C1234, 2, "", ""}));

}  // namespace
}  // namespace vonnet
