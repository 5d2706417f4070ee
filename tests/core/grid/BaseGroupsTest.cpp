/*
 * Tests the factories that turn the sections of a settings history into labelled, read-only rows
 * for a base unit. Helper functions build small histories in memory with one or two details left
 * open, a factory's Build makes the row tree, and RowsOf or ValueOf flattens it for comparison
 * with literal texts. Comparing the full row list also proves order and absence, so a stray
 * password row would fail the test. Other tests remove sections and expect the failure code of the
 * one looked up first. The last test plants marked secrets in ten sections and searches the output
 * of thirteen factories for them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseGroupsFixture.h"
#include "core/grid/FactoryPGPBaseSettings.h"
#include "core/grid/FactoryPGPDeviceType.h"
#include "core/grid/FactoryPGPEMailSettings.h"
#include "core/grid/FactoryPGPFTPSettings.h"
#include "core/grid/FactoryPGPMoniWarSettings.h"
#include "core/grid/FactoryPGPNetworkSettings.h"
#include "core/grid/FactoryPGPRecSendSettings.h"
#include "core/grid/FactoryPGPSerial.h"
#include "core/grid/FactoryPGPTimeSettings.h"
#include "core/identity/Serial.h"

namespace vonnet {
namespace {

using test::FailureCode;
using test::HistoryBuilder;
using test::Row;
using test::RowsOf;
using test::ValueOf;

// A serial carries two numbers the factories depend on: the model type from bit 17 upwards and the
// top four bits. In 0x509C1234 the top digit is 5, and 0x9C0000 >> 17 is 78, the type of the
// LX-900NW. The other two hold types 80 and 81.
constexpr const char* kSerialNW = "509C1234";   // LX-900NW, top bits 5
constexpr const char* kSerialAW = "50A03A7C";   // LX-900AW, top bits 5
constexpr const char* kSerialMBS = "E0A20F15";  // LX-900MBS, top bits 14

// --- model and serial number ---------------------------------------------------------

struct ModelCase {
    // The model number as it stands in the serial, before it is shifted into place. Two numbers
    // may share a name, as 41 and 42 do.
    std::uint32_t type;
    const char* name;
};

class DeviceTypeRowTest : public testing::TestWithParam<ModelCase> {};

TEST_P(DeviceTypeRowTest, NamesEveryBaseUnitModel) {
    // Puts the type at bit 17 and fills the rest with fixed digits: 78 << 17 is 0x009C0000, and
    // with 0x50000000 and 0x1234 added the serial is 0x509C1234. The types used here stay below
    // 128, so they end at bit 23 and cannot run into the top digit.
    const std::uint32_t serial = (GetParam().type << 17) | 0x50000000u | 0x1234u;
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", FormatSerial(serial)}});
    const auto row = FactoryPGPDeviceType().Build(builder.history());
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->IsGroup());
    EXPECT_TRUE(row->locked);
    EXPECT_EQ(row->label(), "機種");
    EXPECT_EQ(row->ValueText(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Models, DeviceTypeRowTest,
                         testing::Values(ModelCase{41, "LX-900DC"}, ModelCase{42, "LX-900DC"},
                                         ModelCase{77, "LX-900C"}, ModelCase{78, "LX-900NW"},
                                         ModelCase{79, "LX-900GSM"}, ModelCase{80, "LX-900AW"},
                                         ModelCase{81, "LX-900MBS"}));

// A type that is no base unit, a missing SER key and a missing UINF section all end in the same
// code 2000. The model row is never built with an empty name in these cases.
TEST(DeviceTypeRow, RemoteUnitAndUnknownTypesFailWith2000) {
    HistoryBuilder remote;
    // 0xB80000 >> 17 is 92.
    remote.Section("UINF", {{"SER", "00B81234"}});  // type 92, a remote unit model
    try {
        FactoryPGPDeviceType().Build(remote.history());
        // Reached only if Build returns normally. Without it a factory that stopped throwing would
        // pass this part unnoticed, since the checks sit in the catch block.
        ADD_FAILURE() << "no failure";
    } catch (const ExceptionVNT& e) {
        EXPECT_EQ(e.code(), 2000);
        // The message is written out here, while FailureCode compares it with FailureMessage. This
        // is the one place that pins its wording, with the code in brackets at the end.
        EXPECT_EQ(e.message(), "失敗しました。(2000)");
    }
    HistoryBuilder unknown;
    // 0x20000 >> 17 is 1, a number with no model behind it.
    unknown.Section("UINF", {{"SER", "00020000"}});  // type 1
    EXPECT_EQ(FailureCode([&] { FactoryPGPDeviceType().Build(unknown.history()); }), 2000);
    // No serial at all reads as 0, no unit.
    HistoryBuilder noSerial;
    noSerial.Section("UINF", {{"NAME", "x"}});
    EXPECT_EQ(FailureCode([&] { FactoryPGPDeviceType().Build(noSerial.history()); }), 2000);
    HistoryBuilder empty;
    EXPECT_EQ(FailureCode([&] { FactoryPGPDeviceType().Build(empty.history()); }), 2000);
}

// The text is read as a hex number and written back, not copied: lower case comes out in upper
// case and "abcd" is padded to 0000ABCD. Without a UINF section the row still appears, with eight
// zeros, whereas the model row fails on the same history.
TEST(SerialRow, ShowsEightUpperCaseDigits) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", "509c1234"}});
    const auto row = FactoryPGPSerial().Build(builder.history());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label(), "シリアル番号");
    EXPECT_EQ(row->ValueText(), "509C1234");
    EXPECT_TRUE(row->locked);

    HistoryBuilder shortSerial;
    shortSerial.Section("UINF", {{"SER", "abcd"}});
    EXPECT_EQ(FactoryPGPSerial().Build(shortSerial.history())->ValueText(), "0000ABCD");
    HistoryBuilder none;
    EXPECT_EQ(FactoryPGPSerial().Build(none.history())->ValueText(), "00000000");
}

// --- base unit settings --------------------------------------------------------------

TEST(BaseSettingsW, ShowsNameDescriptionAndUnit) {
    // PW is in the section so that the comparison of the full row list would catch a factory that
    // shows it.
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", kSerialNW},
                             {"NAME", "本社倉庫"},
                             {"DESC", "温度監視"},
                             {"UNITS", "1"},
                             {"PW", "secret-uinf"}});
    const auto group = FactoryPGPBaseSettings_LX900W().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsGroup());
    EXPECT_EQ(group->label(), "親機設定");
    EXPECT_EQ(
        RowsOf(*group),
        (std::vector<Row>{{"親機名", "本社倉庫"}, {"親機の説明", "温度監視"}, {"温度単位", "°F"}}));
}

// 0 and 1 are the known codes. Other numbers, negative ones included, keep the row but leave its
// text empty. A text that is not a number reads as 0, so "x" shows °C.
TEST(BaseSettingsW, TemperatureUnitCodes) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", "°C"}, {"1", "°F"}, {"2", ""}, {"-1", ""}, {"x", "°C"}};
    for (const auto& [units, text] : cases) {
        HistoryBuilder builder;
        builder.Section("UINF", {{"UNITS", units}});
        const auto group = FactoryPGPBaseSettings_LX900W().Build(builder.history());
        EXPECT_EQ(ValueOf(*group, "温度単位"), text) << units;
    }
}

// A missing key and a missing section are different things here. An empty UINF gives all three
// rows, with the absent unit read as 0 and shown as °C; a history without UINF throws.
TEST(BaseSettingsW, MissingKeysShowEmptyAndAMissingUinfFailsWith1200) {
    HistoryBuilder builder;
    builder.Section("UINF", {});
    const auto group = FactoryPGPBaseSettings_LX900W().Build(builder.history());
    EXPECT_EQ(RowsOf(*group),
              (std::vector<Row>{{"親機名", ""}, {"親機の説明", ""}, {"温度単位", "°C"}}));

    HistoryBuilder none;
    // Some other section is present, so the failure comes from the lack of UINF and not from an
    // empty history.
    none.Section("DTIM", {});
    EXPECT_EQ(FailureCode([&] { FactoryPGPBaseSettings_LX900W().Build(none.history()); }), 1200);
}

// Gives both sections the MBS base settings need and leaves the AUTH code open. It also sets
// values that must not appear: a description, which this model's group leaves out, a phone number
// and two passwords.
HistoryBuilder MobileHistory(const char* auth) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", kSerialMBS},
                             {"NAME", "配送センター"},
                             {"DESC", "not shown on this model"},
                             {"UNITS", "0"},
                             {"SMSEN", "1"}});
    builder.Section("GSMP", {{"SMS1", "09012345678"},
                             {"SMSPW", "secret-sms"},
                             {"GPS", "0"},
                             {"APNAME", "iot.example.jp"},
                             {"APID", "lxuser"},
                             {"APPW", "secret-apn"},
                             {"AUTH", auth}});
    return builder;
}

// Covers the order of the outer rows and then the content of the sub-group. RowsOf does not
// descend, so the sub-group shows up in the outer list as a single "<group>" entry and needs a
// comparison of its own.
TEST(BaseSettingsMBS, ShowsMobileDataSubGroupBetweenUnitAndSms) {
    const HistoryBuilder builder = MobileHistory("1");
    const auto group = FactoryPGPBaseSettings_LX900MBS().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "親機設定");
    EXPECT_EQ(RowsOf(*group), (std::vector<Row>{{"親機名", "配送センター"},
                                                {"温度単位", "°C"},
                                                {"モバイルデータ通信", "<group>"},
                                                {"SMSコマンド", "ON"},
                                                {"GPS機能", "OFF"}}));
    // Index 2 is the sub-group's place in the list just compared. The reference points into group,
    // which owns the row.
    const PUPGPBase& mobile = *group->subRows()[2];
    EXPECT_TRUE(mobile.IsGroup());
    // The child has to point back to the very group object that Build returned, not to one that
    // existed only while the tree was being put together.
    EXPECT_EQ(mobile.parent(), group.get());
    EXPECT_EQ(RowsOf(mobile),
              (std::vector<Row>{
                  {"APN", "iot.example.jp"}, {"認証タイプ", "PAP"}, {"ユーザID", "lxuser"}}));
}

// The history holds a user ID in each case, yet the row appears for AUTH 1 alone, which the test
// above covers. With 0, 2, an unknown 3 or an empty text, the last of which reads as 0, the
// sub-group has two rows. An unknown code keeps the type row and leaves it empty.
TEST(BaseSettingsMBS, UserIdOnlyForPap) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", "なし"}, {"2", "CHAP"}, {"3", ""}, {"", "なし"}};
    for (const auto& [auth, text] : cases) {
        const HistoryBuilder builder = MobileHistory(auth);
        const auto group = FactoryPGPBaseSettings_LX900MBS().Build(builder.history());
        EXPECT_EQ(RowsOf(*group->subRows()[2]),
                  (std::vector<Row>{{"APN", "iot.example.jp"}, {"認証タイプ", text}}))
            << auth;
    }
}

// The same missing UINF gives 9210 here but 1200 in the wireless models' factory, so the code
// depends on the factory as well as on the section.
TEST(BaseSettingsMBS, NeedsUinfAndGsmp) {
    HistoryBuilder noGsmp;
    noGsmp.Section("UINF", {{"SER", kSerialMBS}});
    EXPECT_EQ(FailureCode([&] { FactoryPGPBaseSettings_LX900MBS().Build(noGsmp.history()); }),
              1101);
    HistoryBuilder noUinf;
    noUinf.Section("GSMP", {{"AUTH", "1"}});
    EXPECT_EQ(FailureCode([&] { FactoryPGPBaseSettings_LX900MBS().Build(noUinf.history()); }),
              9210);
    // UINF is looked up first.
    HistoryBuilder neither;
    EXPECT_EQ(FailureCode([&] { FactoryPGPBaseSettings_LX900MBS().Build(neither.history()); }),
              9210);
}

// --- time settings -------------------------------------------------------------------

HistoryBuilder TimeHistory(const char* dst, const char* form) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", kSerialNW}});
    builder.Section("DTIM", {{"ZONE", "(UTC+09:00) 東京"},
                             {"DST", dst},
                             {"FORM", form},
                             {"DIFF", "+0900"},
                             {"SYNC", "2"}});
    builder.Section("NSRV", {{"SNTP1", "ntp1.example.jp"}, {"SNTP2", "ntp2.example.jp"}});
    return builder;
}

// The format is shown by example: its codes are applied to a fixed moment, 1 March 2009 at
// 09:00:00, so "*d-*M-*Y *H:*i:*s" becomes "01-Mar-2009 09:00:00". SYNC 2 counts as ON, so the row
// asks whether the value is nonzero, not whether it is 1.
TEST(TimeSettings, ShowsZoneSummerTimeFormatSyncAndSntp) {
    const HistoryBuilder builder = TimeHistory("10300+0200000", "*d-*M-*Y *H:*i:*s");
    const auto group = FactoryPGPTimeSettings().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "時刻設定");
    EXPECT_EQ(RowsOf(*group), (std::vector<Row>{{"タイムゾーン", "(UTC+09:00) 東京"},
                                                {"サマータイム", "ON"},
                                                {"日付書式", "01-Mar-2009 09:00:00"},
                                                {"自動補正", "ON"},
                                                {"SNTPサーバ", "ntp1.example.jp"}}));
}

// A rule of zeros means OFF, with or without the leading X, and a single nonzero digit at the end
// makes it ON. The format differs from the accepted "*Y-*m-*d *H:*i:*s" only in its small y, and
// that is enough to leave the date row empty.
TEST(TimeSettings, SummerTimeOffAndUnknownFormat) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"X0000+000000", "OFF"}, {"0000+000000", "OFF"}, {"00000+000001", "ON"}};
    for (const auto& [dst, text] : cases) {
        const HistoryBuilder builder = TimeHistory(dst, "*y-*m-*d *H:*i:*s");
        const auto group = FactoryPGPTimeSettings().Build(builder.history());
        EXPECT_EQ(ValueOf(*group, "サマータイム"), text) << dst;
        EXPECT_EQ(ValueOf(*group, "日付書式"), "");
    }
}

// One history goes through both factories. It has no NSRV section, which the MBS factory does not
// need, since it shows no SNTP server; the general factory stops with 4301.
TEST(TimeSettings, MBSLeavesOutTheSntpServerAndNeedsNoNsrv) {
    HistoryBuilder builder;
    builder.Section("DTIM", {{"ZONE", "UTC"}, {"FORM", "*Y-*m-*d *H:*i:*s"}, {"SYNC", "0"}});
    const auto group = FactoryPGPTimeSettings_LX900MBS().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "時刻設定");
    // No DST key: the empty text is not the zero rule, so ON.
    EXPECT_EQ(RowsOf(*group), (std::vector<Row>{{"タイムゾーン", "UTC"},
                                                {"サマータイム", "ON"},
                                                {"日付書式", "2009-03-01 09:00:00"},
                                                {"自動補正", "OFF"}}));
    EXPECT_EQ(FailureCode([&] { FactoryPGPTimeSettings().Build(builder.history()); }), 4301);
}

// The first history lacks both DTIM and NSRV, and the code is that of DTIM, so DTIM is looked up
// first. Adding NSRV afterwards must not change the result.
TEST(TimeSettings, MissingDtimFailsWith9211First) {
    HistoryBuilder noDtim;
    noDtim.Section("UINF", {});
    EXPECT_EQ(FailureCode([&] { FactoryPGPTimeSettings().Build(noDtim.history()); }), 9211);
    EXPECT_EQ(FailureCode([&] { FactoryPGPTimeSettings_LX900MBS().Build(noDtim.history()); }),
              9211);
    noDtim.Section("NSRV", {});
    EXPECT_EQ(FailureCode([&] { FactoryPGPTimeSettings().Build(noDtim.history()); }), 9211);
}

// --- network settings ----------------------------------------------------------------

HistoryBuilder NetworkHistory(const char* serial, bool withWlan, const char* channel = "0",
                              const char* security = "4") {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", serial}});
    builder.Section("NETP", {{"DHCP", "1"},
                             {"IP", "192.168.10.20"},
                             {"MASK", "255.255.255.0"},
                             {"GW", "192.168.10.1"},
                             {"DNS1", "192.168.10.1"},
                             {"DNS2", "0.0.0.0"},
                             {"PW", "secret-netp"}});
    builder.Section("NSRV", {{"SOCPT", "62500"}, {"UDPPT", "62501"}});
    if (withWlan) {
        builder.Section("WLAN", {{"CH", channel},
                                 {"SSID", "FACTORY2-AP"},
                                 {"SEC", security},
                                 {"WEP", "secret-wep"},
                                 {"PSK", "secret-psk"}});
    }
    return builder;
}

// The order is that of the display, not of the sections: the port number comes from NSRV but
// stands third, between the address and the mask, which come from NETP. UDPPT is in the history
// too and has no row.
const std::vector<Row> kWiredRows = {{"DHCP", "ON"},
                                     {"IPアドレス", "192.168.10.20"},
                                     {"通信ポート番号", "62500"},
                                     {"サブネットマスク", "255.255.255.0"},
                                     {"デフォルトゲートウェイ", "192.168.10.1"},
                                     {"DNSサーバ（プライマリ）", "192.168.10.1"},
                                     {"DNSサーバ（セカンダリ）", "0.0.0.0"}};

TEST(NetworkSettings, WirelessModelWithWlanShowsTheWirelessRows) {
    const HistoryBuilder builder = NetworkHistory(kSerialAW, true);
    const auto group = FactoryPGPNetworkSettings().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "ネットワーク設定");
    std::vector<Row> expected = kWiredRows;
    // The wireless rows follow the wired ones, which stay as they are.
    expected.insert(expected.end(), {{"無線LANチャンネル番号", "自動"},
                                     {"無線LAN SSID", "FACTORY2-AP"},
                                     {"セキュリティーモード", "WPA2_AES"}});
    EXPECT_EQ(RowsOf(*group), expected);
}

// Each history fails one of the two conditions: the wrong model with a WLAN section, or the right
// model without one. The list of temporaries lives until the loop ends, so binding a reference to
// its elements is valid.
TEST(NetworkSettings, OtherModelsNeverShowTheWirelessRows) {
    // An LX-900NW history with a WLAN section, and an LX-900AW history without one.
    for (const HistoryBuilder& builder :
         {NetworkHistory(kSerialNW, true), NetworkHistory(kSerialAW, false),
          NetworkHistory(kSerialMBS, true)}) {
        const auto group = FactoryPGPNetworkSettings().Build(builder.history());
        EXPECT_EQ(RowsOf(*group), kWiredRows);
    }
}

// Channel 0 and an empty text both mean automatic, and other numbers are shown as they are, even
// -2. The security code is looked up in a fixed set of names instead, so 5 and -1 leave the row
// empty.
TEST(NetworkSettings, ChannelAndSecurityCodes) {
    const std::vector<std::pair<const char*, const char*>> channels = {
        {"0", "自動"}, {"6", "6"}, {"13", "13"}, {"", "自動"}, {"-2", "-2"}};
    for (const auto& [channel, text] : channels) {
        const HistoryBuilder builder = NetworkHistory(kSerialAW, true, channel);
        EXPECT_EQ(
            ValueOf(*FactoryPGPNetworkSettings().Build(builder.history()), "無線LANチャンネル番号"),
            text)
            << channel;
    }
    const std::vector<std::pair<const char*, const char*>> modes = {
        {"0", "なし"},     {"1", "WEP64"}, {"2", "WEP128"}, {"3", "WPA_TKIP"},
        {"4", "WPA2_AES"}, {"5", ""},      {"-1", ""}};
    for (const auto& [mode, text] : modes) {
        const HistoryBuilder builder = NetworkHistory(kSerialAW, true, "1", mode);
        EXPECT_EQ(
            ValueOf(*FactoryPGPNetworkSettings().Build(builder.history()), "セキュリティーモード"),
            text)
            << mode;
    }
}

// An empty section is enough to count as present: the second history has a NETP without keys and
// gets past that lookup, to fail at NSRV with 2501. With neither section the code is that of NETP.
TEST(NetworkSettings, NeedsNetpAndNsrv) {
    HistoryBuilder noNetp;
    noNetp.Section("UINF", {{"SER", kSerialAW}}).Section("NSRV", {});
    EXPECT_EQ(FailureCode([&] { FactoryPGPNetworkSettings().Build(noNetp.history()); }), 2500);
    HistoryBuilder noNsrv;
    noNsrv.Section("UINF", {{"SER", kSerialAW}}).Section("NETP", {});
    EXPECT_EQ(FailureCode([&] { FactoryPGPNetworkSettings().Build(noNsrv.history()); }), 2501);
    HistoryBuilder neither;
    EXPECT_EQ(FailureCode([&] { FactoryPGPNetworkSettings().Build(neither.history()); }), 2500);
}

// --- e-mail and FTP settings ---------------------------------------------------------

HistoryBuilder ServerHistory(const char* serial, bool withSenderName) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", serial}});
    if (withSenderName) {
        builder.Section("NSRV", {{"SMTPSV", "smtp.example.co.jp"},
                                 {"SMTPPT", "587"},
                                 {"FROM", "logger@example.co.jp"},
                                 {"DESCF", "本社ロガー"},
                                 {"AUTHEN", "1"},
                                 {"AUTHID", "logger"},
                                 {"AUTHPW", "secret-auth"},
                                 {"BEFORE", "0"},
                                 {"POPSV", "pop.example.co.jp"},
                                 {"POPID", "popper"},
                                 {"POPPW", "secret-pop"},
                                 {"FTPSV", "ftp.example.co.jp"},
                                 {"FTPID", "lxdata"},
                                 {"FTPPW", "secret-ftp"},
                                 {"FTPPT", "21"},
                                 {"PASV", "1"}});
    } else {
        builder.Section("NSRV", {{"SMTPSV", "smtp"}, {"BEFORE", "3"}, {"PASV", "0"}});
    }
    return builder;
}

// The history has no ENCD section, so the list ends with the POP3 user and has nine rows. The
// encoding tests below rely on that number. The user IDs are shown, the passwords stored beside
// them are not.
TEST(EMailSettings, ShowsServersUsersAndTheSenderName) {
    const HistoryBuilder builder = ServerHistory(kSerialNW, true);
    const auto group = FactoryPGPEMailSettings().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "Eメール設定");
    EXPECT_EQ(RowsOf(*group),
              (std::vector<Row>{{"SMTPサーバ", "smtp.example.co.jp"},
                                {"SMTPポート番号", "587"},
                                {"差出人（Eメールアドレス）", "logger@example.co.jp"},
                                {"差出人（名前）", "本社ロガー"},
                                {"SMTP認証", "ON"},
                                {"SMTP認証ユーザID", "logger"},
                                {"POP before SMTP", "OFF"},
                                {"POP3サーバ", "pop.example.co.jp"},
                                {"POP3ユーザID", "popper"}}));
}

// Only the sender name row disappears with its key. The other texts stay as empty rows, and the
// port is empty rather than 0, so it is not read as a number. A missing AUTHEN reads as OFF, and
// BEFORE 3 counts as ON like any nonzero value here.
TEST(EMailSettings, SenderNameRowOnlyWhenTheKeyIsPresent) {
    const HistoryBuilder builder = ServerHistory(kSerialNW, false);
    const auto group = FactoryPGPEMailSettings().Build(builder.history());
    EXPECT_EQ(RowsOf(*group), (std::vector<Row>{{"SMTPサーバ", "smtp"},
                                                {"SMTPポート番号", ""},
                                                {"差出人（Eメールアドレス）", ""},
                                                {"SMTP認証", "OFF"},
                                                {"SMTP認証ユーザID", ""},
                                                {"POP before SMTP", "ON"},
                                                {"POP3サーバ", ""},
                                                {"POP3ユーザID", ""}}));
}

// Four rows without an encoding, the other number the encoding tests rely on.
TEST(FTPSettings, ShowsServerUserPortAndPassiveMode) {
    const HistoryBuilder builder = ServerHistory(kSerialNW, true);
    const auto group = FactoryPGPFTPSettings().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "FTP設定");
    EXPECT_EQ(RowsOf(*group), (std::vector<Row>{{"FTPサーバ", "ftp.example.co.jp"},
                                                {"FTPユーザID", "lxdata"},
                                                {"FTPポート番号", "21"},
                                                {"PASVモード", "ON"}}));
}

// A null pointer and an empty text are not the same in this struct: null leaves out the key, or
// expects no row. The mail and FTP columns are separate because each group reads its own key and
// has its own names.
struct EncodingRowCase {
    const char* serial;
    bool withEncd;
    const char* mailKey;  // null: no MAIL key
    const char* ftpKey;   // null: no FTP key
    const char* mail;     // null: no row
    const char* ftp;      // null: no row
};

class EncodingRowTest : public testing::TestWithParam<EncodingRowCase> {};

// ServerHistory with the flag on gives nine mail rows and four FTP rows, so an encoding row makes
// them ten and five. The size is checked before back() is compared, which also shows that the row
// was added and did not replace another.
TEST_P(EncodingRowTest, ComesLastAndOnlyWithATextToShow) {
    const EncodingRowCase& c = GetParam();
    HistoryBuilder builder = ServerHistory(c.serial, true);
    if (c.withEncd) {
        // Each combination gets its own call because a null pointer must not reach the key list:
        // its texts are string_view objects, and building one from null is undefined behaviour.
        if (c.mailKey != nullptr && c.ftpKey != nullptr) {
            builder.Section("ENCD", {{"MAIL", c.mailKey}, {"FTP", c.ftpKey}});
        } else if (c.mailKey != nullptr) {
            builder.Section("ENCD", {{"MAIL", c.mailKey}});
        } else if (c.ftpKey != nullptr) {
            builder.Section("ENCD", {{"FTP", c.ftpKey}});
        } else {
            // The section exists but has no keys, a case of its own next to the history without
            // ENCD. Neither gives a row.
            builder.Section("ENCD", {});
        }
    }
    const auto mail = FactoryPGPEMailSettings().Build(builder.history());
    const auto ftp = FactoryPGPFTPSettings().Build(builder.history());
    const std::vector<Row> mailRows = RowsOf(*mail);
    const std::vector<Row> ftpRows = RowsOf(*ftp);
    if (c.mail != nullptr) {
        ASSERT_EQ(mailRows.size(), 10u);
        EXPECT_EQ(mailRows.back(), (Row{"文字エンコーディング", c.mail}));
    } else {
        EXPECT_EQ(mailRows.size(), 9u);
    }
    if (c.ftp != nullptr) {
        ASSERT_EQ(ftpRows.size(), 5u);
        EXPECT_EQ(ftpRows.back(), (Row{"文字エンコーディング", c.ftp}));
    } else {
        EXPECT_EQ(ftpRows.size(), 4u);
    }
}

// What a code means depends on the top digit of the serial, not on the model: 40A03A7C and
// 50A03A7C are both of type 80, yet mail code 0 is ISO-8859-1 for the first and ISO-2022-JP for
// the second. FTP code 2 is EUC-JP with top digit 5 and has no text with 4. The two cases with one
// key show that the groups decide independently.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingRowTest,
    testing::Values(EncodingRowCase{kSerialNW, true, "0", "0", "ISO-2022-JP", "変換しない"},
                    EncodingRowCase{kSerialAW, true, "1", "2", "UTF-8", "EUC-JP"},
                    EncodingRowCase{kSerialMBS, true, "1", "1", "UTF-8", "UTF-8"},
                    EncodingRowCase{"40A03A7C", true, "0", "0", "ISO-8859-1", "変換しない"},
                    EncodingRowCase{"40A03A7C", true, "2", "2", nullptr, nullptr},
                    // Top bits neither 4, 5 nor 14: no row in either group.
                    EncodingRowCase{"60A03A7C", true, "0", "0", nullptr, nullptr},
                    EncodingRowCase{"00A03A7C", true, "1", "1", nullptr, nullptr},
                    EncodingRowCase{kSerialNW, false, nullptr, nullptr, nullptr, nullptr},
                    EncodingRowCase{kSerialNW, true, nullptr, nullptr, nullptr, nullptr},
                    EncodingRowCase{kSerialNW, true, "1", nullptr, "UTF-8", nullptr},
                    EncodingRowCase{kSerialNW, true, nullptr, "2", nullptr, "EUC-JP"},
                    EncodingRowCase{kSerialNW, true, "3", "3", nullptr, nullptr}));

// Both groups need NSRV, but each reports its absence with its own code. An ENCD section does not
// make up for it.
TEST(ServerSettings, MissingNsrvFailsWithEachGroupsCode) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", kSerialNW}}).Section("ENCD", {{"MAIL", "0"}});
    EXPECT_EQ(FailureCode([&] { FactoryPGPEMailSettings().Build(builder.history()); }), 2100);
    EXPECT_EQ(FailureCode([&] { FactoryPGPFTPSettings().Build(builder.history()); }), 2200);
}

// --- alarm and monitoring settings ---------------------------------------------------

HistoryBuilder MoniWarHistory(const char* curpInt, const char* warpEnable, const char* warpInt,
                              const char* curpRoute = "0", const char* warpRoute = "0") {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", kSerialNW}});
    builder.Section("CURP", {{"ENABLE", "1"},
                             {"INT", curpInt},
                             {"ROUTE", curpRoute},
                             {"TO1", "kanri@example.co.jp"},
                             {"SBJ", "現在値"},
                             {"BIND", "1"},
                             {"FNAME", "*B_*Y*m*d-*H*i.csv"},
                             {"DIR", "/logger/current"}});
    builder.Section("WARP", {{"ENABLE", warpEnable},
                             {"INT", warpInt},
                             {"ROUTE", warpRoute},
                             {"TO1", "a@example.jp"},
                             {"TO2", "b@example.jp"},
                             {"TO3", "c@example.jp"},
                             {"TO4", ""},
                             {"FN1", "0"},
                             {"FN2", "31"},
                             {"FN4", "30"},
                             {"SBJ", "【警報】"},
                             {"BODY", "確認してください"},
                             {"EXT", "28"}});
    return builder;
}

// In the condition numbers a set bit switches a condition off. 0 lists all five, 31 is binary
// 11111 and lists none, 30 is 11110 and leaves just the first. EXT 28 is 11100, which leaves the
// first two. The third target has no condition row, as FN3 is missing, while the fourth shows one
// beneath its empty address.
TEST(MoniWarSettingsW, ShowsEveryRowInOrder) {
    const HistoryBuilder builder = MoniWarHistory("10", "1", "5");
    const auto group = FactoryPGPMoniWarSettings_LX900W().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "警報 / モニタリング設定");
    EXPECT_EQ(
        RowsOf(*group),
        (std::vector<Row>{
            {"モニタリング", "ON"},
            {"モニタリング間隔", "5 min."},
            {"現在値送信", "ON"},
            {"現在値送信間隔", "10 min."},
            {"現在値送信方法", "Eメール"},
            {"現在値メールの送信先", "kanri@example.co.jp"},
            {"現在値メールの件名", "現在値"},
            {"現在値メールの添付ファイル", "ON"},
            {"現在値ファイル名", "<base>_<time>"},
            {"現在値転送先フォルダ", "/logger/current"},
            {"警報監視", "ON"},
            {"警報監視間隔", "5 min."},
            {"警報送信", "ON"},
            {"警報監視先１", "a@example.jp"},
            {"送信条件1", "上下限値警報 / センサエラー / 無線通信エラー / 電池警報 / 接点入力"},
            {"警報監視先２", "b@example.jp"},
            {"送信条件2", ""},
            {"警報監視先３", "c@example.jp"},
            {"警報監視先４", ""},
            {"送信条件4", "上下限値警報"},
            {"警報メール件名", "【警報】"},
            {"警報メールコメント", "確認してください"},
            {"警報条件（接点出力）", "上下限値警報 / センサエラー"}}));
}

// The first three fields go into the history as texts, in minutes; the last three are the texts of
// the interval rows. monitoring is the one that is derived from the other two.
struct IntervalRowCase {
    const char* curpInt;
    const char* warpEnable;
    const char* warpInt;
    const char* monitoring;
    const char* current;
    const char* alarm;
};

class MoniWarIntervalTest : public testing::TestWithParam<IntervalRowCase> {};

// While the alarm is enabled, the monitoring interval is the smaller of the two. Otherwise it is
// the current value interval alone. The alarm interval row shows its own number in either case.
TEST_P(MoniWarIntervalTest, MonitoringTakesTheShorterIntervalInUse) {
    const IntervalRowCase& c = GetParam();
    const HistoryBuilder builder = MoniWarHistory(c.curpInt, c.warpEnable, c.warpInt);
    const auto group = FactoryPGPMoniWarSettings_LX900W().Build(builder.history());
    EXPECT_EQ(ValueOf(*group, "モニタリング間隔"), c.monitoring);
    EXPECT_EQ(ValueOf(*group, "現在値送信間隔"), c.current);
    EXPECT_EQ(ValueOf(*group, "警報監視間隔"), c.alarm);
}

// With 10 and 5 the alarm switch decides between 5 and 10 minutes. An empty alarm interval reads
// as 0 and wins as the smaller one if the alarm is on. 0, 90 and 120 minutes are shown in seconds:
// 90 * 60 = 5400. The last case needs more than 32 bits, as 2147483647 * 60 = 128849018820, and a
// negative interval keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoniWarIntervalTest,
    testing::Values(IntervalRowCase{"10", "1", "5", "5 min.", "10 min.", "5 min."},
                    IntervalRowCase{"10", "0", "5", "10 min.", "10 min.", "5 min."},
                    IntervalRowCase{"10", "1", "20", "10 min.", "10 min.", "20 min."},
                    IntervalRowCase{"0", "0", "0", "0 sec.", "0 sec.", "0 sec."},
                    IntervalRowCase{"90", "0", "120", "5400 sec.", "5400 sec.", "7200 sec."},
                    IntervalRowCase{"60", "1", "", "0 sec.", "60 min.", "0 sec."},
                    IntervalRowCase{"2147483647", "0", "-1", "128849018820 sec.",
                                    "128849018820 sec.", "-60 sec."}));

// Keeps the method texts apart by model because the factories disagree on one code. The ON or OFF
// texts are expected to be the same for both.
struct RouteCase {
    const char* curpRoute;
    const char* warpRoute;
    const char* currentSend;
    const char* methodW;
    const char* methodMBS;
    const char* alarmSend;
};

class MoniWarRouteTest : public testing::TestWithParam<RouteCase> {};

// Both groups are built from one history, so a difference between them can come only from the
// factories.
TEST_P(MoniWarRouteTest, RoutesByModel) {
    const RouteCase& c = GetParam();
    const HistoryBuilder builder = MoniWarHistory("10", "1", "5", c.curpRoute, c.warpRoute);
    const auto w = FactoryPGPMoniWarSettings_LX900W().Build(builder.history());
    const auto mbs = FactoryPGPMoniWarSettings_LX900MBS().Build(builder.history());
    EXPECT_EQ(ValueOf(*w, "現在値送信"), c.currentSend);
    EXPECT_EQ(ValueOf(*mbs, "現在値送信"), c.currentSend);
    EXPECT_EQ(ValueOf(*w, "現在値送信方法"), c.methodW);
    EXPECT_EQ(ValueOf(*mbs, "現在値送信方法"), c.methodMBS);
    EXPECT_EQ(ValueOf(*w, "警報送信"), c.alarmSend);
    EXPECT_EQ(ValueOf(*mbs, "警報送信"), c.alarmSend);
}

// Codes 0 and 1 count as sending for the current values, but for the alarm only 0 does. Code 2 is
// 送信しない in the LX900W group and an empty text in the MBS group. Unknown codes give OFF and no
// method; an empty text reads as 0, e-mail.
INSTANTIATE_TEST_SUITE_P(Cases, MoniWarRouteTest,
                         testing::Values(RouteCase{"0", "0", "ON", "Eメール", "Eメール", "ON"},
                                         RouteCase{"1", "1", "ON", "FTP", "FTP", "OFF"},
                                         RouteCase{"2", "2", "OFF", "送信しない", "", "OFF"},
                                         RouteCase{"3", "-1", "OFF", "", "", "OFF"},
                                         RouteCase{"", "", "ON", "Eメール", "Eメール", "ON"}));

// Compares labels alone, since the point is which rows exist and in what order. Of the 23 rows of
// the LX900W group, 20 remain: the two monitoring rows and the alarm interval are gone.
TEST(MoniWarSettingsMBS, LeavesOutMonitoringAndTheAlarmInterval) {
    const HistoryBuilder builder = MoniWarHistory("10", "1", "5");
    const auto group = FactoryPGPMoniWarSettings_LX900MBS().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "警報 / モニタリング設定");
    std::vector<std::string> labels;
    for (const Row& row : RowsOf(*group)) {
        labels.push_back(row.first);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"現在値送信",         "現在値送信間隔",
                                                "現在値送信方法",     "現在値メールの送信先",
                                                "現在値メールの件名", "現在値メールの添付ファイル",
                                                "現在値ファイル名",   "現在値転送先フォルダ",
                                                "警報監視",           "警報送信",
                                                "警報監視先１",       "送信条件1",
                                                "警報監視先２",       "送信条件2",
                                                "警報監視先３",       "警報監視先４",
                                                "送信条件4",          "警報メール件名",
                                                "警報メールコメント", "警報条件（接点出力）"}));
    // The alarm is on with 5 minutes, yet this row stays at 10: the shorter alarm interval does
    // not affect it.
    EXPECT_EQ(ValueOf(*group, "現在値送信間隔"), "10 min.");
}

// The attachment row, the four condition rows and the contact output row vanish with their keys,
// the rest stay with an empty or default text. Sending shows ON although monitoring and alarm
// watching are OFF, because it follows the ROUTE keys, and these are missing and read as 0.
TEST(MoniWarSettings, OptionalRowsOnlyWhenTheirKeysArePresent) {
    HistoryBuilder builder;
    builder.Section("CURP", {{"INT", "10"}}).Section("WARP", {{"ENABLE", "0"}});
    const auto group = FactoryPGPMoniWarSettings_LX900W().Build(builder.history());
    EXPECT_EQ(RowsOf(*group), (std::vector<Row>{{"モニタリング", "OFF"},
                                                {"モニタリング間隔", "10 min."},
                                                {"現在値送信", "ON"},
                                                {"現在値送信間隔", "10 min."},
                                                {"現在値送信方法", "Eメール"},
                                                {"現在値メールの送信先", ""},
                                                {"現在値メールの件名", ""},
                                                {"現在値ファイル名", ""},
                                                {"現在値転送先フォルダ", ""},
                                                {"警報監視", "OFF"},
                                                {"警報監視間隔", "0 sec."},
                                                {"警報送信", "ON"},
                                                {"警報監視先１", ""},
                                                {"警報監視先２", ""},
                                                {"警報監視先３", ""},
                                                {"警報監視先４", ""},
                                                {"警報メール件名", ""},
                                                {"警報メールコメント", ""}}));
}

// CURP is looked up before WARP in both models, so a history with neither reports CURP. The codes
// differ by model: 2400 and 2401 for the LX900W factory, 2300 and 2301 for the MBS one.
TEST(MoniWarSettings, MissingSectionsFailWithEachModelsCodes) {
    HistoryBuilder noCurp;
    noCurp.Section("WARP", {});
    HistoryBuilder noWarp;
    noWarp.Section("CURP", {});
    HistoryBuilder neither;
    EXPECT_EQ(FailureCode([&] { FactoryPGPMoniWarSettings_LX900W().Build(noCurp.history()); }),
              2400);
    EXPECT_EQ(FailureCode([&] { FactoryPGPMoniWarSettings_LX900W().Build(noWarp.history()); }),
              2401);
    EXPECT_EQ(FailureCode([&] { FactoryPGPMoniWarSettings_LX900W().Build(neither.history()); }),
              2400);
    EXPECT_EQ(FailureCode([&] { FactoryPGPMoniWarSettings_LX900MBS().Build(noCurp.history()); }),
              2300);
    EXPECT_EQ(FailureCode([&] { FactoryPGPMoniWarSettings_LX900MBS().Build(noWarp.history()); }),
              2301);
    EXPECT_EQ(FailureCode([&] { FactoryPGPMoniWarSettings_LX900MBS().Build(neither.history()); }),
              2300);
}

// --- recorded data sending -----------------------------------------------------------

HistoryBuilder RecSendHistory(const char* evt0, bool withEvt0 = true, const char* drng = nullptr) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", kSerialMBS}});
    builder.Section("SUCP", {{"ENABLE", "1"},
                             {"ROUTE", "1"},
                             {"TO1", "kiroku@example.co.jp"},
                             {"SBJ", "記録データ"},
                             {"FNAME", "*B_*C_*Y*m*d.csv"},
                             {"DIR", "/logger/record"},
                             {"EVT1", "100800"},
                             {"EVT2", "171700"},
                             {"EVT3", "000000"},
                             {"EVT4", "1"},
                             {"EVT6", "12"},
                             {"EVT7", "162359"},
                             {"EVT8", "000000"}});
    if (withEvt0) {
        builder.Key("SUCP", "EVT0", evt0);
    }
    if (drng != nullptr) {
        builder.Key("SUCP", "DRNG", drng);
    }
    return builder;
}

// The first digit switches a send time on, the second picks the day and the rest is the time:
// 171700 is on, day 7, 17:00, and in 100800 day 0 means daily. 000000 is off and a missing EVT5
// counts the same, both with an empty text. Short values are filled up: "12" is Monday at 00:00,
// and "1" has no day, which leaves only the two spaces before the time.
const std::vector<Row> kSendTimeRows = {{"送信日時１", "毎日  08:00"},
                                        {"送信日時２", "土曜日  17:00"},
                                        {"送信日時３", ""},
                                        {"送信日時４", "  00:00"},
                                        {"送信日時５", ""},
                                        {"送信日時６", "月曜日  00:00"},
                                        {"送信日時７", "金曜日  23:59"},
                                        {"送信日時８", ""}};

// These rows do not depend on the route: it is FTP here, yet the mail address and subject are
// shown as well. In the file name the run of date codes becomes a single <time>, and the extension
// is dropped.
const std::vector<Row> kTailRows = {{"送信方法", "FTP"},
                                    {"ファイル名", "<base>_<remote>_<time>"},
                                    {"送信先", "kiroku@example.co.jp"},
                                    {"件名", "記録データ"},
                                    {"転送先フォルダ", "/logger/record"}};

// Appends the parts in the order given. It lets the tests write out just the rows that change and
// share the send times and the tail.
std::vector<Row> Joined(std::initializer_list<std::vector<Row>> parts) {
    std::vector<Row> rows;
    for (const auto& part : parts) {
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

// EVT0 has the layout of the other send times: in 100215 the leading 1 selects sending by
// interval, and 02 and 15 are the hours and the minutes.
TEST(RecSendSettings, ByIntervalShowsModeAndInterval) {
    const HistoryBuilder builder = RecSendHistory("100215");
    const auto group = FactoryPGPRecSendSettings().Build(builder.history());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->label(), "記録データ送信設定");
    EXPECT_EQ(RowsOf(*group), Joined({{{"記録データ自動送信", "ON"},
                                       {"送信日時の指定方法", "間隔による指定"},
                                       {"送信間隔", "2時間間隔(15分)"}},
                                      kSendTimeRows,
                                      kTailRows}));
}

// The leading 0 selects sending by date and time. The 03 that follows would be three hours, but in
// this mode it has no row, so a leftover interval does not show.
TEST(RecSendSettings, ByDateAndTimeShowsNoInterval) {
    const HistoryBuilder builder = RecSendHistory("000300");
    const auto group = FactoryPGPRecSendSettings().Build(builder.history());
    EXPECT_EQ(RowsOf(*group),
              Joined({{{"記録データ自動送信", "ON"}, {"送信日時の指定方法", "日時による指定"}},
                      kSendTimeRows,
                      kTailRows}));
}

// Without the key both the mode row and the interval row are gone, and no default mode is assumed.
// The eight send times do not depend on it.
TEST(RecSendSettings, WithoutEvt0TheEightSendTimesStillShow) {
    const HistoryBuilder builder = RecSendHistory("", false);
    const auto group = FactoryPGPRecSendSettings().Build(builder.history());
    EXPECT_EQ(RowsOf(*group), Joined({{{"記録データ自動送信", "ON"}}, kSendTimeRows, kTailRows}));
}

// Zero hours and zero minutes stand for the half-hour interval, not for an interval of nothing.
TEST(RecSendSettings, HalfHourInterval) {
    const HistoryBuilder builder = RecSendHistory("100000");
    const auto group = FactoryPGPRecSendSettings().Build(builder.history());
    EXPECT_EQ(ValueOf(*group, "送信間隔"), "30分間隔");
}

// A section holding nothing but ROUTE is enough to build the group. Code 2 has no text here,
// unlike in the LX900W current value group, where it reads 送信しない.
TEST(RecSendSettings, RouteCodes) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", "Eメール"}, {"1", "FTP"}, {"2", ""}, {"", "Eメール"}};
    for (const auto& [route, text] : cases) {
        HistoryBuilder builder;
        builder.Section("SUCP", {{"ROUTE", route}});
        EXPECT_EQ(ValueOf(*FactoryPGPRecSendSettings().Build(builder.history()), "送信方法"), text)
            << route;
    }
}

// A null pointer is a regular result of this factory, so callers have to check for it before they
// use the row. The same gap in the MBS factory is a failure, as tested below.
TEST(RecSendSettings, WirelessModelsShowNoGroupWithoutSucp) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", kSerialNW}});
    EXPECT_EQ(FactoryPGPRecSendSettings().Build(builder.history()), nullptr);
}

// The range row comes last and depends on whether the key exists, not on its text: an empty DRNG
// still gives the row and reads as 0. A nonzero number, 2 as well as 1, means all data.
TEST(RecSendSettingsMBS, AppendsTheFirstRangeWhenDrngIsPresent) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"1", "全データ"}, {"0", "開始後のデータ"}, {"2", "全データ"}, {"", "開始後のデータ"}};
    for (const auto& [drng, text] : cases) {
        const HistoryBuilder builder = RecSendHistory("000300", true, drng);
        const auto group = FactoryPGPRecSendSettings_LX900MBS().Build(builder.history());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->label(), "記録データ送信設定");
        const std::vector<Row> rows = RowsOf(*group);
        EXPECT_EQ(rows,
                  Joined({{{"記録データ自動送信", "ON"}, {"送信日時の指定方法", "日時による指定"}},
                          kSendTimeRows,
                          kTailRows,
                          {{"初回データ送信範囲", text}}}))
            << drng;
    }
    // Without DRNG the group ends with the last tail row, just as in the general factory.
    const HistoryBuilder noRange = RecSendHistory("000300");
    const auto group = FactoryPGPRecSendSettings_LX900MBS().Build(noRange.history());
    EXPECT_EQ(RowsOf(*group).back(), (Row{"転送先フォルダ", "/logger/record"}));
}

TEST(RecSendSettingsMBS, MissingSucpFailsWith4500) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", kSerialMBS}});
    EXPECT_EQ(FailureCode([&] { FactoryPGPRecSendSettings_LX900MBS().Build(builder.history()); }),
              4500);
    // The MBS factory is also usable through its base.
    const std::unique_ptr<FactoryPGPRecSendSettings> factory =
        std::make_unique<FactoryPGPRecSendSettings_LX900MBS>();
    // The call goes through a pointer to the base class and must still reach the MBS behaviour.
    // The general factory would return null for this section gap instead of throwing.
    EXPECT_EQ(FailureCode([&] { factory->Build(builder.history()); }), 4500);
}

// --- secrets -------------------------------------------------------------------------

TEST(BaseGroups, NoSecretValueIsEverShown) {
    // Every secret key in every section, each with a value no other key has.
    const std::vector<test::KeyValue> secrets = {
        {"PW", "zz-pw"},   {"AUTHPW", "zz-authpw"}, {"POPPW", "zz-poppw"}, {"FTPPW", "zz-ftppw"},
        {"WEP", "zz-wep"}, {"PSK", "zz-psk"},       {"APPW", "zz-appw"},   {"SMSPW", "zz-smspw"}};
    HistoryBuilder builder;
    // These two sections are made first because the rows depend on them: the LX-900AW serial
    // brings the wireless rows and AUTH 1 the PAP user ID. Without them the parts closest to the
    // secrets would not be built at all.
    builder.Section("UINF", {{"SER", kSerialAW}});
    builder.Section("GSMP", {{"AUTH", "1"}});
    for (const char* name :
         {"UINF", "DTIM", "NETP", "NSRV", "WLAN", "CURP", "WARP", "SUCP", "GSMP", "ENCD"}) {
        // UINF and GSMP already exist. A second section of the same name would stay empty, since
        // Key appends to the first one it finds.
        if (builder.history().FindSection(name) == nullptr) {
            builder.Section(name, {});
        }
        // Each secret goes into each section, also where it does not belong, so a factory that
        // reads a key from the wrong section is caught too.
        for (const auto& [key, value] : secrets) {
            builder.Key(name, key, value);
        }
    }

    std::vector<std::unique_ptr<FactoryPGP>> factories;
    factories.push_back(std::make_unique<FactoryPGPDeviceType>());
    factories.push_back(std::make_unique<FactoryPGPSerial>());
    factories.push_back(std::make_unique<FactoryPGPBaseSettings_LX900W>());
    factories.push_back(std::make_unique<FactoryPGPBaseSettings_LX900MBS>());
    factories.push_back(std::make_unique<FactoryPGPTimeSettings>());
    factories.push_back(std::make_unique<FactoryPGPTimeSettings_LX900MBS>());
    factories.push_back(std::make_unique<FactoryPGPNetworkSettings>());
    factories.push_back(std::make_unique<FactoryPGPEMailSettings>());
    factories.push_back(std::make_unique<FactoryPGPFTPSettings>());
    factories.push_back(std::make_unique<FactoryPGPMoniWarSettings_LX900W>());
    factories.push_back(std::make_unique<FactoryPGPMoniWarSettings_LX900MBS>());
    factories.push_back(std::make_unique<FactoryPGPRecSendSettings>());
    factories.push_back(std::make_unique<FactoryPGPRecSendSettings_LX900MBS>());
    std::vector<std::string> texts;
    for (const auto& factory : factories) {
        const auto row = factory->Build(builder.history());
        // All sections are present, so no factory has a reason to return null. A null here would
        // mean that a group was left out of the search.
        ASSERT_NE(row, nullptr);
        test::CollectTexts(*row, texts);
    }
    // The wireless rows and the PAP user ID row were built: the sections were read.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "セキュリティーモード"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ユーザID"), texts.end());
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("zz-"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace vonnet
