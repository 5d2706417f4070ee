// The values each key takes and refuses, at and past every limit, as the unit answers them.
#include <gtest/gtest.h>

#include <string>

#include "UnitTestSupport.h"
#include "core/text/Cp932.h"
#include "emulator/unit/KeyRules.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu::test {
namespace {

std::string Ascii(std::size_t count) {
    return std::string(count, 'a');
}

// "あ" takes two bytes in code page 932.
std::string DoubleByte(std::size_t characters) {
    // The argument counts characters and not bytes, so DoubleByte(16) fills a limit of 32 bytes
    // exactly.
    std::string utf8;
    for (std::size_t i = 0; i < characters; ++i) {
        utf8 += "あ";
    }
    return ToCp932(utf8);
}

// One row sends a single key with a single value and names the answer expected.
struct ValueCase {
    const char* command;
    const char* key;
    std::string value;
    std::int32_t code;  // the unit's answer: 20000, 30090 (EAPNS at work) or 2xxxx refused
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValueCase. It prints the size instead of the value, because some values are broken text or
// hundreds of bytes long.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.command << " " << c.key << " (" << c.value.size() << " bytes) -> " << c.code;
}

constexpr std::int32_t kOk = 20000;
// Builds the code of a refusal from its detail: status 0002:0008 is read as 2 * 10000 + 8 = 20008.
constexpr std::int32_t Refusal(std::uint16_t detail) {
    return 20000 + detail;
}

class KeyValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(KeyValueTest, UnitAnswers) {
    const ValueCase& c = GetParam();
    // As a string_view the name is compared by its characters; comparing the const char pointers
    // would compare addresses.
    const std::string_view command = c.command;
    // WGSMP and EAPNS go to the LX900MBS unit and the other commands to the LX900AW. A row for a
    // command the AW does not take needs its name added here.
    const bool mobile = command == "WGSMP" || command == "EAPNS";
    EmulatedUnit unit(mobile ? Model::LX900MBS : Model::LX900AW, mobile ? kMbsSerial : kAwSerial,
                      {});
    // Each row runs on a new unit, so the answer cannot depend on the rows before it.
    const Reply reply = Exchange(unit, c.command, {{c.key, c.value}});
    EXPECT_EQ(reply.code(), c.code);
    // A refusal, too, carries the name of the command.
    EXPECT_EQ(reply.name, c.command);
}

// Text limits count bytes, so NAME holds 32 ASCII characters or 16 double-byte ones. 0x82 starts a
// double-byte character: at the end of the text, or followed by 0x20, it is bad text. An empty
// DESC is accepted, an empty NAME is not. For UNITS, "-1" is a proper number below the range,
// while "01", "+1" and "-0" do not count as numbers at all.
INSTANTIATE_TEST_SUITE_P(
    Uinf, KeyValueTest,
    ::testing::Values(ValueCase{"WUINF", "NAME", "", Refusal(kDetailTextTooShort)},
                      ValueCase{"WUINF", "NAME", Ascii(32), kOk},
                      ValueCase{"WUINF", "NAME", Ascii(33), Refusal(kDetailTextTooLong)},
                      ValueCase{"WUINF", "NAME", DoubleByte(16), kOk},
                      ValueCase{"WUINF", "NAME", DoubleByte(17), Refusal(kDetailTextTooLong)},
                      ValueCase{"WUINF", "NAME", "ab\x82", Refusal(kDetailBadText)},
                      ValueCase{"WUINF", "NAME", "\x82\x20", Refusal(kDetailBadText)},
                      ValueCase{"WUINF", "DESC", "", kOk},
                      ValueCase{"WUINF", "DESC", DoubleByte(32), kOk},
                      ValueCase{"WUINF", "DESC", Ascii(65), Refusal(kDetailTextTooLong)},
                      ValueCase{"WUINF", "UNITS", "0", kOk}, ValueCase{"WUINF", "UNITS", "1", kOk},
                      ValueCase{"WUINF", "UNITS", "2", Refusal(kDetailAboveRange)},
                      ValueCase{"WUINF", "UNITS", "-1", Refusal(kDetailBelowRange)},
                      ValueCase{"WUINF", "UNITS", "01", Refusal(kDetailNotANumber)},
                      ValueCase{"WUINF", "UNITS", "+1", Refusal(kDetailNotANumber)},
                      ValueCase{"WUINF", "UNITS", " 1", Refusal(kDetailNotANumber)},
                      ValueCase{"WUINF", "UNITS", "-0", Refusal(kDetailNotANumber)},
                      ValueCase{"WUINF", "UNITS", "", Refusal(kDetailNotANumber)},
                      ValueCase{"WUINF", "COLOR", "1", Refusal(kDetailUnknownKey)}));

// DST and DIFF need an exact length, 26 and 5 bytes, while ZONE and FORM have an upper limit of 64
// and 31. DTIME has 14 digits that must form a real date and time: February 29 passes in 2024 but
// not in 2023, and hour 24 is refused. The last row has 13 digits and is refused for its length,
// not as a bad date.
INSTANTIATE_TEST_SUITE_P(
    Dtim, KeyValueTest,
    ::testing::Values(ValueCase{"WDTIM", "ZONE", Ascii(64), kOk},
                      ValueCase{"WDTIM", "ZONE", Ascii(65), Refusal(kDetailTextTooLong)},
                      ValueCase{"WDTIM", "DST", Ascii(26), kOk},
                      ValueCase{"WDTIM", "DST", Ascii(25), Refusal(kDetailWrongLength)},
                      ValueCase{"WDTIM", "DST", Ascii(27), Refusal(kDetailWrongLength)},
                      ValueCase{"WDTIM", "FORM", Ascii(31), kOk},
                      ValueCase{"WDTIM", "FORM", Ascii(32), Refusal(kDetailTextTooLong)},
                      ValueCase{"WDTIM", "DIFF", "+0900", kOk},
                      ValueCase{"WDTIM", "DIFF", "+090", Refusal(kDetailWrongLength)},
                      ValueCase{"WDTIM", "SYNC", "2", kOk},
                      ValueCase{"WDTIM", "SYNC", "3", Refusal(kDetailAboveRange)},
                      ValueCase{"WDTIM", "DTIME", "20240229235959", kOk},
                      ValueCase{"WDTIM", "DTIME", "20230229120000", Refusal(kDetailBadDateTime)},
                      ValueCase{"WDTIM", "DTIME", "20240101240000", Refusal(kDetailBadDateTime)},
                      ValueCase{"WDTIM", "DTIME", "2024010112000x", Refusal(kDetailBadDateTime)},
                      ValueCase{"WDTIM", "DTIME", "2024010112000", Refusal(kDetailWrongLength)}));

// The accepted IP is 15 characters long, the longest dotted IPv4 address, and one more digit is
// too long. PW takes 6 to 64 bytes, so an empty password is too short and cannot serve to clear
// the old one.
INSTANTIATE_TEST_SUITE_P(
    Netp, KeyValueTest,
    ::testing::Values(ValueCase{"WNETP", "IP", "192.168.100.200", kOk},
                      ValueCase{"WNETP", "IP", "192.168.100.2001", Refusal(kDetailTextTooLong)},
                      ValueCase{"WNETP", "IP", "", Refusal(kDetailTextTooShort)},
                      ValueCase{"WNETP", "DNS2", "", Refusal(kDetailTextTooShort)},
                      ValueCase{"WNETP", "PW", Ascii(5), Refusal(kDetailTextTooShort)},
                      ValueCase{"WNETP", "PW", Ascii(6), kOk},
                      ValueCase{"WNETP", "PW", Ascii(64), kOk},
                      ValueCase{"WNETP", "PW", Ascii(65), Refusal(kDetailTextTooLong)},
                      ValueCase{"WNETP", "PW", "", Refusal(kDetailTextTooShort)},
                      ValueCase{"WNETP", "DHCP", "1", kOk},
                      ValueCase{"WNETP", "DHCP", "2", Refusal(kDetailAboveRange)}));

// CH runs from 0 to 13, and SEC ends at 4. WEP may not be empty and holds at most 26 bytes, PSK at
// most 64.
INSTANTIATE_TEST_SUITE_P(
    Wlan, KeyValueTest,
    ::testing::Values(ValueCase{"WWLAN", "CH", "0", kOk}, ValueCase{"WWLAN", "CH", "13", kOk},
                      ValueCase{"WWLAN", "CH", "14", Refusal(kDetailAboveRange)},
                      ValueCase{"WWLAN", "CH", "-1", Refusal(kDetailBelowRange)},
                      ValueCase{"WWLAN", "SEC", "4", kOk},
                      ValueCase{"WWLAN", "SEC", "5", Refusal(kDetailAboveRange)},
                      ValueCase{"WWLAN", "SSID", Ascii(32), kOk},
                      ValueCase{"WWLAN", "SSID", Ascii(33), Refusal(kDetailTextTooLong)},
                      ValueCase{"WWLAN", "WEP", Ascii(26), kOk},
                      ValueCase{"WWLAN", "WEP", Ascii(27), Refusal(kDetailTextTooLong)},
                      ValueCase{"WWLAN", "WEP", "", Refusal(kDetailTextTooShort)},
                      ValueCase{"WWLAN", "PSK", Ascii(64), kOk},
                      ValueCase{"WWLAN", "PSK", Ascii(65), Refusal(kDetailTextTooLong)}));

// The port keys take the whole signed 32-bit range, and one step past either end is a range error.
// The 19-digit number would fit 64 bits, yet it is refused as not a number and not as above the
// range. PASV and BEFORE answer 2 and -1 in the same way, unlike DHCP or UNITS, which report the
// range.
INSTANTIATE_TEST_SUITE_P(
    Nsrv, KeyValueTest,
    ::testing::Values(
        ValueCase{"WNSRV", "SMTPPT", "-2147483648", kOk},
        ValueCase{"WNSRV", "SMTPPT", "2147483647", kOk},
        ValueCase{"WNSRV", "SMTPPT", "2147483648", Refusal(kDetailAboveRange)},
        ValueCase{"WNSRV", "POPPT", "-2147483649", Refusal(kDetailBelowRange)},
        ValueCase{"WNSRV", "FTPPT", "1234567890123456789", Refusal(kDetailNotANumber)},
        ValueCase{"WNSRV", "AUTHEN", "1", kOk},
        ValueCase{"WNSRV", "PASV", "2", Refusal(kDetailNotANumber)},
        ValueCase{"WNSRV", "BEFORE", "-1", Refusal(kDetailNotANumber)},
        ValueCase{"WNSRV", "AUTHPW", Ascii(64), kOk},
        ValueCase{"WNSRV", "FTPPW", Ascii(65), Refusal(kDetailTextTooLong)},
        ValueCase{"WNSRV", "SNTP2", DoubleByte(32), kOk},
        ValueCase{"WNSRV", "SNTP2", DoubleByte(32) + "a", Refusal(kDetailTextTooLong)}));

// Keys with the same name have different limits in different commands. INT starts at 1 for WCURP
// but at 0 for WWARP, and both refuse 1441. ROUTE may be 2 for WCURP, while WSUCP stops at 1. FN4
// accepts a negative number, and EVT8 accepts 300 bytes, well beyond the 192 of DIR.
INSTANTIATE_TEST_SUITE_P(
    CurpWarpSucp, KeyValueTest,
    ::testing::Values(ValueCase{"WCURP", "INT", "0", Refusal(kDetailBelowRange)},
                      ValueCase{"WCURP", "INT", "1", kOk}, ValueCase{"WCURP", "INT", "1440", kOk},
                      ValueCase{"WCURP", "INT", "1441", Refusal(kDetailAboveRange)},
                      ValueCase{"WCURP", "ROUTE", "2", kOk},
                      ValueCase{"WCURP", "ROUTE", "3", Refusal(kDetailAboveRange)},
                      ValueCase{"WCURP", "BIND", "2", Refusal(kDetailAboveRange)},
                      ValueCase{"WCURP", "DIR", Ascii(192), kOk},
                      ValueCase{"WCURP", "DIR", Ascii(193), Refusal(kDetailTextTooLong)},
                      ValueCase{"WCURP", "ENABLE", "yes", Refusal(kDetailNotANumber)},
                      ValueCase{"WWARP", "INT", "0", kOk},
                      ValueCase{"WWARP", "INT", "-1", Refusal(kDetailBelowRange)},
                      ValueCase{"WWARP", "INT", "1441", Refusal(kDetailAboveRange)},
                      ValueCase{"WWARP", "ROUTE", "3", Refusal(kDetailAboveRange)},
                      ValueCase{"WWARP", "FN4", "-7", kOk},
                      ValueCase{"WWARP", "BODY", Ascii(65), Refusal(kDetailTextTooLong)},
                      ValueCase{"WWARP", "TO5", "x", Refusal(kDetailUnknownKey)},
                      ValueCase{"WSUCP", "ROUTE", "1", kOk},
                      ValueCase{"WSUCP", "ROUTE", "2", Refusal(kDetailAboveRange)},
                      ValueCase{"WSUCP", "EVT8", Ascii(300), kOk},
                      ValueCase{"WSUCP", "EVT9", "x", Refusal(kDetailUnknownKey)},
                      ValueCase{"WSUCP", "DIR", Ascii(193), Refusal(kDetailTextTooLong)}));

// SMSPW must be exactly four bytes of letters and digits. One double-byte character with "ab" also
// makes four bytes, so that row passes the length check and fails on the character itself. The
// literal with 0xB1 is split so that the digit 1 does not become part of the hex escape. EAPNS
// answers 30090 when it accepts a value, so that code is no refusal here.
INSTANTIATE_TEST_SUITE_P(
    MobileAndEncodings, KeyValueTest,
    ::testing::Values(ValueCase{"WGSMP", "SMSPW", "ab12", kOk},
                      ValueCase{"WGSMP", "SMSPW", "ab-1", Refusal(kDetailNotAlphanumeric)},
                      ValueCase{"WGSMP", "SMSPW", "abcde", Refusal(kDetailWrongLength)},
                      ValueCase{"WGSMP", "SMSPW", "abc", Refusal(kDetailWrongLength)},
                      ValueCase{"WGSMP", "SMSPW", DoubleByte(1) + "ab", Refusal(kDetailDoubleByte)},
                      ValueCase{"WGSMP", "SMSPW",
                                "ab\xB1"
                                "1",
                                Refusal(kDetailNotAlphanumeric)},
                      ValueCase{"WGSMP", "SMS1", Ascii(16), kOk},
                      ValueCase{"WGSMP", "SMS2", Ascii(17), Refusal(kDetailTextTooLong)},
                      ValueCase{"WGSMP", "GPS", "1", kOk},
                      ValueCase{"EAPNS", "APNAME", Ascii(32), 30090},
                      ValueCase{"EAPNS", "APPW", Ascii(33), Refusal(kDetailTextTooLong)},
                      ValueCase{"EAPNS", "AUTH", "2", 30090},
                      ValueCase{"EAPNS", "AUTH", "two", Refusal(kDetailNotANumber)},
                      ValueCase{"WENCD", "MAIL", "1", kOk},
                      ValueCase{"WENCD", "FTP", "x", Refusal(kDetailNotANumber)}));

TEST(KeyRulesTest, RefusedRequestTakesNoneOfItsKeys) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "kept"}}).code(), kOk);
    // DESC and NAME are valid and only UNITS is out of range. All keys must therefore be checked
    // before the first is stored; otherwise "new" or "changed" would be left behind.
    EXPECT_EQ(
        Exchange(unit, "WUINF", {{"DESC", "new"}, {"NAME", "changed"}, {"UNITS", "9"}}).code(),
        Refusal(kDetailAboveRange));
    std::ostringstream dump;
    unit.Dump(dump, true, false);
    // The closing brace is part of the text searched for, so a stored DESC or UNITS would make
    // this fail.
    EXPECT_NE(dump.str().find("\"UINF\":{\"NAME\":\"kept\"}"), std::string::npos) << dump.str();
}

TEST(KeyRulesTest, WritesMergeWithEarlierKeys) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "one"}, {"UNITS", "1"}}).code(), kOk);
    // NAME is replaced, DESC is added, and UNITS, which this request leaves out, keeps its value
    // from the first write.
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "two"}, {"DESC", "d"}}).code(), kOk);
    std::ostringstream dump;
    unit.Dump(dump, true, false);
    EXPECT_NE(dump.str().find("\"UINF\":{\"DESC\":\"d\",\"NAME\":\"two\",\"UNITS\":\"1\"}"),
              std::string::npos)
        << dump.str();
}

// One row for ParseDecimal; value counts only when parses is true.
struct DecimalCase {
    const char* text;
    bool parses;
    std::int64_t value;
};

TEST(KeyRulesTest, DecimalsAreReadExactlyAsPrinted) {
    // A text parses only if printing its number would give the same text back, so "-0", "00",
    // "010" and "+5" fail, as do blanks, exponents and hex.
    const DecimalCase cases[] = {
        {"0", true, 0},     {"7", true, 7},    {"-7", true, -7}, {"1440", true, 1440},
        {"", false, 0},     {"-", false, 0},   {"-0", false, 0}, {"00", false, 0},
        {"010", false, 0},  {"+5", false, 0},  {"5 ", false, 0}, {"1e3", false, 0},
        {"0x10", false, 0}, {"--1", false, 0},
    };
    for (const DecimalCase& c : cases) {
        // No row expects 12345, so a call that reports success without writing the value is
        // caught.
        std::int64_t value = 12345;
        EXPECT_EQ(ParseDecimal(c.text, value), c.parses) << "'" << c.text << "'";
        // What the output holds after a failed parse is left unchecked, so callers should not rely
        // on it.
        if (c.parses) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(KeyRulesTest, WholeCp932TextsOnly) {
    // Empty text counts as whole. That NAME may not be empty is a separate length rule with its
    // own refusal.
    EXPECT_TRUE(IsWholeCp932(""));
    EXPECT_TRUE(IsWholeCp932(ToCp932("名前abc")));
    // 0xB1 and 0xB2 stand alone and need no second byte, unlike 0x93 below, which starts a
    // two-byte character.
    EXPECT_TRUE(IsWholeCp932("\xB1\xB2"));  // single-byte katakana
    EXPECT_FALSE(IsWholeCp932("\x93"));
    // 0x0A cannot be the second byte of a character, so a lead byte followed by a line feed is not
    // whole either.
    EXPECT_FALSE(IsWholeCp932("a\x93\x0A"));
}

}  // namespace
}  // namespace vonnet::emu::test
