#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridRows.h"
#include "RemoteRecords.h"
#include "core/base/StringIds.h"
#include "core/grid/FactoryPGPLX911.h"
#include "core/grid/FactoryPGPLX915.h"
#include "core/grid/FactoryPGPLX934.h"
#include "core/grid/FactoryPGPRemoteSettings.h"
#include "core/grid/RemoteRows.h"

namespace vonnet {
namespace {

using test::HasRow;
using test::MakeGroup;
using test::Record;
using test::RemoteRecord;
using test::RowList;
using test::RowsOf;
using test::SerialOf;
using test::ValueOf;

// Device types as they sit in the serial number from bit 17 up. RemoteRecord also picks the
// record's length and kind byte by them: 128 bytes for 97, 64 for 96 and 98, and 48 for the rest.
constexpr std::uint8_t kLX911 = 92;
constexpr std::uint8_t kLX912 = 93;
constexpr std::uint8_t kLX913 = 94;
constexpr std::uint8_t kLX934 = 96;
constexpr std::uint8_t kLX915 = 97;
constexpr std::uint8_t kLX936 = 98;
constexpr std::uint8_t kLX917 = 99;
constexpr std::uint8_t kLX961 = 63;

// Alarm monitoring (bit 0) and download (bit 2) on.
constexpr std::uint8_t kAlarmAndDownload = 0x05;

std::unique_ptr<PUPGPBase> BuildRemote(const Record& record, const RegGroup& group) {
    const RegRemote remote = record.Remote();
    const FactoryPGPRemoteUnit* factory =
        FactoryPGPRemoteSettings::FactoryFor(DeviceTypeOf(remote.unitSerial()));
    // ADD_FAILURE marks the test as failed but does not leave the function, and the callers
    // dereference the result at once. A stand-alone group row is returned so that they have
    // something to read.
    if (factory == nullptr) {
        ADD_FAILURE() << "no factory";
        return MakeGroupRow("<none>");
    }
    return factory->Build(group, remote);
}

std::unique_ptr<PUPGPBase> BuildRemote(const Record& record) {
    return BuildRemote(record, MakeGroup("倉庫A", 3));
}

// The six rows every remote unit sub-group starts with.
RowList CommonRows(std::uint32_t serial, const char* model, const char* name, const char* number,
                   const char* group = "倉庫A", const char* channel = "3") {
    // Eight hex digits and the closing zero. Type 92 with the low bits 0x101 gives 00B80101.
    char serialText[9];
    std::snprintf(serialText, sizeof serialText, "%08X", serial);
    return {{"シリアル番号", serialText}, {"機種", model},
            {"グループ名", group},        {"子機名", name},
            {"子機番号", number},         {"周波数チャンネル", channel}};
}

// Takes the first list by value, so it can be extended and returned without touching the caller's.
RowList Concat(RowList first, const RowList& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// An LX-911 family record with alarm monitoring on and both channel 1 limits in use.
Record LX911Record(std::uint8_t type, std::uint8_t number = 1) {
    // Temperature limits are stored in tenths of a degree plus 1000, so 1320 is (1320 - 1000) / 10
    // = 32.0. In byte 32, bit 0 puts the lower limit in use and bit 1 the upper. Byte 34 is left
    // at 0, which is the endless recording mode.
    Record record = RemoteRecord(type, number);
    record.Byte(5, kAlarmAndDownload)
        .Word(10, 600)
        .Byte(12, 13)  // °C
        .Byte(14, 5)
        .Text(16, "東側")
        .Word(24, 1020)  // 2.0 °C
        .Word(26, 1320)  // 32.0 °C
        .Byte(32, 0x03);
    return record;
}

TEST(RemoteUnitRows, LX911ShowsRecordingAlarmAndChannel1Limits) {
    const auto row = BuildRemote(LX911Record(kLX911));
    EXPECT_EQ(row->label(), "子機(倉庫A,子機番号:1)");
    EXPECT_TRUE(row->IsGroup());
    // The whole list is compared, so an extra row or a changed order fails as well as a wrong
    // value.
    EXPECT_EQ(RowsOf(*row), Concat(CommonRows(SerialOf(kLX911, 0x101), "LX-911", "東側", "1"),
                                   {{"記録モード", "エンドレス"},
                                    {"記録間隔", "10 min."},
                                    {"警報監視", "ON"},
                                    {"Ch.1 上限値 (温度)", "32.0 °C"},
                                    {"Ch.1 下限値 (温度)", "2.0 °C"},
                                    {"警報判定時間", "5 min."},
                                    {"吸い上げ", "ON"}}));
    for (const auto& sub : row->subRows()) {
        EXPECT_TRUE(sub->locked) << sub->label();
    }
}

TEST(RemoteUnitRows, LX912IsBuiltAsTheLX911) {
    // Byte 34 set to 1 turns the recording mode to one-time.
    const auto row = BuildRemote(LX911Record(kLX912, 7).Byte(34, 1));
    EXPECT_EQ(row->label(), "子機(倉庫A,子機番号:7)");
    EXPECT_EQ(ValueOf(*row, "機種"), "LX-912");
    EXPECT_EQ(ValueOf(*row, "記録モード"), "ワンタイム");
    EXPECT_FALSE(HasRow(*row, "Ch.2 上限値 (湿度)"));
}

TEST(RemoteUnitRows, AlarmOffLeavesOutLimitsAndJudgement) {
    // Clears bit 0 of byte 5 and keeps bit 2. The limits and the judgement time stay in the
    // record, but their rows are left out altogether.
    const auto row = BuildRemote(LX911Record(kLX911).Byte(5, 0x04));
    EXPECT_EQ(RowsOf(*row), Concat(CommonRows(SerialOf(kLX911, 0x101), "LX-911", "東側", "1"),
                                   {{"記録モード", "エンドレス"},
                                    {"記録間隔", "10 min."},
                                    {"警報監視", "OFF"},
                                    {"吸い上げ", "ON"}}));
}

TEST(RemoteUnitRows, LimitsNotInUseShowEmptyValues) {
    // Monitoring is on here, so the limit rows exist and just have no value. That is a different
    // result from the missing rows when monitoring is off. Byte 14 at 0 shows as 30 seconds.
    const auto row = BuildRemote(LX911Record(kLX911).Byte(32, 0).Byte(5, 0x01).Byte(14, 0));
    EXPECT_EQ(ValueOf(*row, "Ch.1 上限値 (温度)"), "");
    EXPECT_EQ(ValueOf(*row, "Ch.1 下限値 (温度)"), "");
    EXPECT_EQ(ValueOf(*row, "警報判定時間"), "30 sec.");
    EXPECT_EQ(ValueOf(*row, "吸い上げ"), "OFF");
    // Bit 1 alone: the upper limit only.
    const auto upperOnly = BuildRemote(LX911Record(kLX911).Byte(32, 0x02));
    EXPECT_EQ(ValueOf(*upperOnly, "Ch.1 上限値 (温度)"), "32.0 °C");
    EXPECT_EQ(ValueOf(*upperOnly, "Ch.1 下限値 (温度)"), "");
}

// Whole minutes up to 60 are shown in minutes and the rest in seconds. 90 is not a whole number of
// minutes, and 7200 and 61 minutes are above the hour, so these three stay in seconds. The
// judgement byte is turned into seconds first and follows the same rule.
TEST(RemoteUnitRows, IntervalsAndJudgementTimesUseTheIntervalText) {
    EXPECT_EQ(ValueOf(*BuildRemote(LX911Record(kLX911).Word(10, 30)), "記録間隔"), "30 sec.");
    EXPECT_EQ(ValueOf(*BuildRemote(LX911Record(kLX911).Word(10, 3600)), "記録間隔"), "60 min.");
    EXPECT_EQ(ValueOf(*BuildRemote(LX911Record(kLX911).Word(10, 7200)), "記録間隔"), "7200 sec.");
    EXPECT_EQ(ValueOf(*BuildRemote(LX911Record(kLX911).Word(10, 90)), "記録間隔"), "90 sec.");
    EXPECT_EQ(ValueOf(*BuildRemote(LX911Record(kLX911).Byte(14, 60)), "警報判定時間"), "60 min.");
    EXPECT_EQ(ValueOf(*BuildRemote(LX911Record(kLX911).Byte(14, 61)), "警報判定時間"), "3660 sec.");
}

TEST(RemoteUnitRows, LX913AndLX917AddTheHumidityLimits) {
    for (const std::uint8_t type : {kLX913, kLX917}) {
        // Channel 2 carries its own type byte (208, humidity in whole percent).
        const Record record =
            LX911Record(type).Byte(13, 208).Word(28, 1200).Word(30, 1800).Byte(32, 0x0F);
        // Humidity uses the same offset of 1000 and steps of a tenth: 1200 is 20 % and 1800 is 80
        // %.
        const auto row = BuildRemote(record);
        EXPECT_EQ(RowsOf(*row),
                  Concat(CommonRows(SerialOf(type, 0x101), type == kLX913 ? "LX-913" : "LX-917",
                                    "東側", "1"),
                         {{"記録モード", "エンドレス"},
                          {"記録間隔", "10 min."},
                          {"警報監視", "ON"},
                          {"Ch.1 上限値 (温度)", "32.0 °C"},
                          {"Ch.1 下限値 (温度)", "2.0 °C"},
                          {"Ch.2 上限値 (湿度)", "80 %"},
                          {"Ch.2 下限値 (湿度)", "20 %"},
                          {"警報判定時間", "5 min."},
                          {"吸い上げ", "ON"}}));
    }
    // Bits 3 and 2 of byte 32 switch the humidity limits.
    const auto upperOnly =
        BuildRemote(LX911Record(kLX913).Byte(13, 209).Word(28, 1200).Word(30, 1805).Byte(32, 0x08));
    // Type 209 shows one decimal where 208 shows whole percent, so 1805 reads as 80.5. Byte 32 is
    // 0x08, so of the four limits this is the one in use.
    EXPECT_EQ(ValueOf(*upperOnly, "Ch.2 上限値 (湿度)"), "80.5 %");
    EXPECT_EQ(ValueOf(*upperOnly, "Ch.2 下限値 (湿度)"), "");
    EXPECT_EQ(ValueOf(*upperOnly, "Ch.1 上限値 (温度)"), "");
}

TEST(RemoteUnitRows, LX961ShowsTheCommonRowsAndDownloadOnly) {
    Record record = RemoteRecord(kLX961, 5);
    // The interval, the alarm bit and the limit bits are all filled in, so their rows are missing
    // because of the model and not because of empty data.
    record.Byte(5, 0x05).Text(16, "受付").Word(10, 600).Byte(32, 0x03);
    const auto row = BuildRemote(record);
    EXPECT_EQ(RowsOf(*row), Concat(CommonRows(SerialOf(kLX961, 0x105), "LX-961", "受付", "5"),
                                   {{"吸い上げ", "ON"}}));
}

// An LX-934 with alarm monitoring on and every limit in use (off-bits clear).
Record LX934Record(std::uint8_t number = 3) {
    // Bytes 44 and 56 hold off-bits, where a set bit takes a limit out of use. This is the reverse
    // of byte 32 on the LX-911. The UV words count thousandths, so 500 is 0.500. Byte 46 is the
    // recording mode, byte 57 the button lock, and byte 58 has one bit per channel in the cycling
    // display: 0x05 gives channels 1 and 3.
    Record record = RemoteRecord(kLX934, number);
    record.Byte(5, 0x01)
        .Word(10, 60)
        .Text(12, "窓際")
        .Byte(20, 73)
        .Byte(21, 85)
        .Byte(22, 13)
        .Byte(23, 208)
        .Byte(24, 2)
        .Word(28, 0x1FFF)  // 81.90 lx
        .Word(30, 0x1FFF)
        .Word(32, 500)  // 0.500 mW/cm2
        .Word(34, 4000)
        .Word(36, 1000)  // 0.0 °C
        .Word(38, 1253)  // 25.3 °C
        .Word(40, 1300)  // 30 %
        .Word(42, 1900)  // 90 %
        .Byte(44, 0x00)
        .Byte(46, 1)
        .Word(48, 0x5ABC)  // 87.93 klxh
        .Word(50, 50)
        .Byte(56, 0x00)
        .Byte(57, 1)
        .Byte(58, 0x05);
    return record;
}

TEST(RemoteUnitRows, LX934ShowsEveryChannelInItsOrder) {
    // The unit takes up two numbers in a row, so number 3 is shown as "3, 4" in both the group's
    // label and its number row.
    const auto row = BuildRemote(LX934Record(3), MakeGroup("GroupA", 12));
    EXPECT_EQ(row->label(), "子機(GroupA,子機番号:3, 4)");
    // Channels 1 to 4 have an upper and a lower limit, upper first. The cumulative channels 5 and
    // 6 have an upper limit alone.
    EXPECT_EQ(RowsOf(*row),
              Concat(CommonRows(SerialOf(kLX934, 0x103), "LX-934", "窓際", "3, 4", "GroupA", "12"),
                     {{"記録モード", "ワンタイム"},
                      {"記録間隔", "1 min."},
                      {"警報監視", "ON"},
                      {"Ch.1 上限値 (照度)", "81.90 lx"},
                      {"Ch.1 下限値 (照度)", "81.90 lx"},
                      {"Ch.2 上限値 (紫外線強度)", "4.000 mW/cm2"},
                      {"Ch.2 下限値 (紫外線強度)", "0.500 mW/cm2"},
                      {"Ch.3 上限値 (温度)", "25.3 °C"},
                      {"Ch.3 下限値 (温度)", "0.0 °C"},
                      {"Ch.4 上限値 (湿度)", "90 %"},
                      {"Ch.4 下限値 (湿度)", "30 %"},
                      {"Ch.5 上限値 (積算照度)", "87.93 klxh"},
                      {"Ch.6 上限値 (積算紫外線量)", "0.050 mW/cm2h"},
                      {"警報判定時間", "2 min."},
                      {"吸い上げ", "OFF"},
                      {"巡回表示チャンネル", "Ch.1,Ch.3"},
                      {"ボタン操作のロック", "ON"}}));
}

TEST(RemoteUnitRows, LX934SetOffBitsEmptyTheLimits) {
    const auto row = BuildRemote(LX934Record().Byte(44, 0xFF).Byte(56, 0x08));
    const std::vector<std::string> limits = {"Ch.1 上限値 (照度)",       "Ch.1 下限値 (照度)",
                                             "Ch.2 上限値 (紫外線強度)", "Ch.2 下限値 (紫外線強度)",
                                             "Ch.3 上限値 (温度)",       "Ch.3 下限値 (温度)",
                                             "Ch.4 上限値 (湿度)",       "Ch.4 下限値 (湿度)"};
    const RowList rows = RowsOf(*row);
    // Guards the fixed indexes below. The limits start at row 9, after the six common rows and the
    // mode, interval and monitoring rows; eight limit rows then put channel 5 at 17.
    ASSERT_EQ(rows.size(), 23u);
    for (std::size_t i = 0; i < limits.size(); ++i) {
        EXPECT_EQ(rows[9 + i], (std::pair<std::string, std::string>{limits[i], ""}));
    }
    // The cumulative values go by byte 56: channel 5 in use (bit 1 clear), channel 6 off.
    EXPECT_EQ(rows[17].first, "Ch.5 上限値 (積算照度)");
    EXPECT_EQ(rows[17].second, "87.93 klxh");
    // Bit 3 of byte 56 is channel 6's off-bit. The row stays in its place and loses its value.
    EXPECT_EQ(rows[18].first, "Ch.6 上限値 (積算紫外線量)");
    EXPECT_EQ(rows[18].second, "");

    // One bit per limit: bit 5 is channel 3's upper limit.
    const auto one = BuildRemote(LX934Record().Byte(44, 0x20));
    EXPECT_EQ(ValueOf(*one, "Ch.3 上限値 (温度)"), "");
    // The lower limit of the same channel has its own bit and keeps its value.
    EXPECT_EQ(ValueOf(*one, "Ch.3 下限値 (温度)"), "0.0 °C");
    EXPECT_EQ(ValueOf(*one, "Ch.1 上限値 (照度)"), "81.90 lx");
}

TEST(RemoteUnitRows, LX934WithoutAlarmShowsNoLimits) {
    // With monitoring off, the ten limit rows and the judgement time go, while the cycling display
    // and the button lock stay. 0x3F sets the bits of all six channels.
    const auto row = BuildRemote(LX934Record().Byte(5, 0x04).Byte(58, 0x3F).Byte(57, 0));
    EXPECT_EQ(RowsOf(*row), Concat(CommonRows(SerialOf(kLX934, 0x103), "LX-934", "窓際", "3, 4"),
                                   {{"記録モード", "ワンタイム"},
                                    {"記録間隔", "1 min."},
                                    {"警報監視", "OFF"},
                                    {"吸い上げ", "ON"},
                                    {"巡回表示チャンネル", "Ch.1,Ch.2,Ch.3,Ch.4,Ch.5,Ch.6"},
                                    {"ボタン操作のロック", "OFF"}}));
}

TEST(RemoteUnitRows, LX936ShowsCO2TemperatureAndHumidity) {
    // Temperature and humidity sit at the same offsets as on the LX-934 but are numbered channels
    // 2 and 3 here. The CO2 words are plain ppm with no offset. Bytes 24, 46 and 57 are left at 0,
    // which gives 30 seconds, endless recording and an unlocked button.
    Record record = RemoteRecord(kLX936, 1);
    record.Byte(5, 0x05)
        .Word(10, 600)
        .Text(12, "会議室")
        .Byte(20, 66)
        .Byte(21, 73)  // not a channel of this model
        .Byte(22, 13)
        .Byte(23, 209)
        .Word(28, 400)
        .Word(30, 1000)
        .Word(36, 1180)
        .Word(38, 1280)
        .Word(40, 1300)
        .Word(42, 1700)
        .Byte(44, 0x01)  // channel 1 lower limit off
        .Byte(58, 0x07);
    const auto row = BuildRemote(record);
    EXPECT_EQ(row->label(), "子機(倉庫A,子機番号:1, 2)");
    EXPECT_EQ(RowsOf(*row), Concat(CommonRows(SerialOf(kLX936, 0x101), "LX-936", "会議室", "1, 2"),
                                   {{"記録モード", "エンドレス"},
                                    {"記録間隔", "10 min."},
                                    {"警報監視", "ON"},
                                    {"Ch.1 上限値 (CO2)", "1000 ppm"},
                                    {"Ch.1 下限値 (CO2)", ""},
                                    {"Ch.2 上限値 (温度)", "28.0 °C"},
                                    {"Ch.2 下限値 (温度)", "18.0 °C"},
                                    {"Ch.3 上限値 (湿度)", "70.0 %"},
                                    {"Ch.3 下限値 (湿度)", "30.0 %"},
                                    {"警報判定時間", "30 sec."},
                                    {"吸い上げ", "ON"},
                                    {"巡回表示チャンネル", "Ch.1,Ch.2,Ch.3"},
                                    {"ボタン操作のロック", "OFF"}}));
}

// An LX-915 of the variant with alarm monitoring on and both limits in use.
Record LX915Record(std::uint8_t variant, std::uint8_t channelType = 13) {
    // Byte 36 names the variant and thereby the set of rows. The name is eight bytes in code page
    // 932 and fills bytes 16 to 23 with no closing zero, so reading it has to stop at the field's
    // length or it would run into the limit word at 24.
    Record record = RemoteRecord(kLX915, 2);
    record.Byte(5, kAlarmAndDownload)
        .Word(10, 60)
        .Byte(12, channelType)
        .Byte(14, 0x8A)  // 10 seconds
        .Text(16, "炉内温度")
        .Word(24, 1500)
        .Word(26, 3000)
        .Byte(32, 0x03)
        .Byte(36, variant);
    return record;
}

struct VariantCase {
    const char* name;
    std::uint8_t variant;
    const char* model;
    // Compared as a whole and in order, so a row that belongs to another variant fails the case.
    std::vector<std::string> labels;  // after the six common rows
};

class LX915VariantTest : public ::testing::TestWithParam<VariantCase> {};

// Channel type 13, a temperature, is used for all five variants. The quantity in the limit labels
// still differs, as in "4-20mA" or "電圧", so it comes from the variant and not from byte 12.
TEST_P(LX915VariantTest, ShowsTheVariantsRowsInOrder) {
    const VariantCase& c = GetParam();
    const auto row = BuildRemote(LX915Record(c.variant));
    EXPECT_EQ(row->label(), "子機(倉庫A,子機番号:2)");
    EXPECT_EQ(ValueOf(*row, "機種"), c.model);
    std::vector<std::string> labels;
    for (const auto& [label, value] : RowsOf(*row)) {
        labels.push_back(label);
    }
    // Must stop the test when it fails: the iterators below step six elements in.
    ASSERT_GE(labels.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 6),
              (std::vector<std::string>{"シリアル番号", "機種", "グループ名", "子機名", "子機番号",
                                        "周波数チャンネル"}));
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 6, labels.end()), c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, LX915VariantTest,
    ::testing::Values(
        VariantCase{"TC",
                    0xA1,
                    "LX-915-TC",
                    {"記録モード", "記録間隔", "センサタイプ", "警報監視", "Ch.1 上限値 (温度)",
                     "Ch.1 下限値 (温度)", "警報判定時間", "吸い上げ"}},
        VariantCase{"Pt",
                    0xA2,
                    "LX-915-Pt",
                    {"記録モード", "記録間隔", "センサタイプ", "警報監視", "Ch.1 上限値 (温度)",
                     "Ch.1 下限値 (温度)", "警報判定時間", "吸い上げ"}},
        VariantCase{"mA",
                    0xA3,
                    "LX-915-mA",
                    {"記録モード", "記録方式", "記録間隔", "Ch.1 スケール変換式", "警報監視",
                     "Ch.1 上限値 (4-20mA)", "Ch.1 下限値 (4-20mA)", "警報判定時間", "吸い上げ"}},
        VariantCase{"V",
                    0xA4,
                    "LX-915-V",
                    {"記録モード", "記録方式", "記録間隔", "プレヒート", "測定レンジ",
                     "Ch.1 スケール変換式", "警報監視", "Ch.1 上限値 (電圧)", "Ch.1 下限値 (電圧)",
                     "警報判定時間", "吸い上げ"}},
        VariantCase{"P",
                    0xA5,
                    "LX-915-P",
                    {"記録モード", "記録間隔", "パルスの種類", "チャタリングフィルタ", "液晶表示",
                     "Ch.1 スケール変換式", "Ch.2 スケール変換式", "警報監視", "警報監視対象",
                     "Ch.1 上限値 (パルス/記録間隔)", "Ch.1 下限値 (パルス/記録間隔)",
                     "警報判定時間", "吸い上げ"}}),
    [](const ::testing::TestParamInfo<VariantCase>& param) { return param.param.name; });

TEST(LX915Rows, TCShowsItsValues) {
    // 0x04 selects thermocouple type T. The limit words follow the usual offset: 1500 is 50.0 and
    // 3000 is 200.0.
    const auto row = BuildRemote(LX915Record(0xA1).Byte(38, 0x04));
    EXPECT_EQ(RowsOf(*row),
              Concat(CommonRows(SerialOf(kLX915, 0x102), "LX-915-TC", "炉内温度", "2"),
                     {{"記録モード", "エンドレス"},
                      {"記録間隔", "1 min."},
                      {"センサタイプ", "T"},
                      {"警報監視", "ON"},
                      {"Ch.1 上限値 (温度)", "200.0 °C"},
                      {"Ch.1 下限値 (温度)", "50.0 °C"},
                      {"警報判定時間", "10 sec."},
                      {"吸い上げ", "ON"}}));
}

struct SensorCase {
    std::uint8_t variant;
    std::uint8_t byte38;
    const char* shown;
};

class SensorTypeTest : public ::testing::TestWithParam<SensorCase> {};

// Bits outside 1 to 3 are masked away first: 0x03 leaves 2 and reads as J, 0x10 leaves 0 and reads
// as K. A remaining value with no sensor in the variant's list, such as 8, gives an empty text.
TEST_P(SensorTypeTest, KeepsBits1To3OfByte38) {
    const auto row = BuildRemote(LX915Record(GetParam().variant).Byte(38, GetParam().byte38));
    EXPECT_EQ(ValueOf(*row, "センサタイプ"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Sensors, SensorTypeTest,
                         ::testing::Values(SensorCase{0xA1, 0, "K"}, SensorCase{0xA1, 2, "J"},
                                           SensorCase{0xA1, 4, "T"}, SensorCase{0xA1, 6, "S"},
                                           SensorCase{0xA1, 8, ""}, SensorCase{0xA1, 0x03, "J"},
                                           SensorCase{0xA1, 0xFE, ""}, SensorCase{0xA1, 0x10, "K"},
                                           SensorCase{0xA2, 0, "Pt100"},
                                           SensorCase{0xA2, 2, "Pt1000"}, SensorCase{0xA2, 4, ""},
                                           SensorCase{0xA2, 0x81, "Pt100"}));

TEST(LX915Rows, JudgementTimeBySecondsOrMinutes) {
    // 0x85 and 0x05 differ in bit 7 alone, which makes the same 5 seconds or minutes.
    EXPECT_EQ(ValueOf(*BuildRemote(LX915Record(0xA1).Byte(14, 0x85)), "警報判定時間"), "5 sec.");
    EXPECT_EQ(ValueOf(*BuildRemote(LX915Record(0xA1).Byte(14, 0x05)), "警報判定時間"), "5 min.");
    EXPECT_EQ(ValueOf(*BuildRemote(LX915Record(0xA1).Byte(14, 0)), "警報判定時間"), "30 sec.");
}

TEST(LX915Rows, CurrentShowsMethodAndFormula) {
    Record record = LX915Record(0xA3, 129);
    // The formula text is four lines: slope, constant, on switch and unit. The constant's own
    // minus sign joins the two parts in "6.25x-25". With type 129 the limit words are hundredths
    // of a mA, so 600 is 6.00.
    record.Byte(37, 0x01).Byte(35, 1).Text(64, "6.25\n-25\n1\n%").Word(24, 600).Word(26, 1800);
    const auto row = BuildRemote(record);
    EXPECT_EQ(ValueOf(*row, "記録方式"), "平均値");
    EXPECT_EQ(ValueOf(*row, "Ch.1 スケール変換式"), "y=6.25x-25 [%]");
    EXPECT_EQ(ValueOf(*row, "Ch.1 上限値 (4-20mA)"), "18.00 mA");
    EXPECT_EQ(ValueOf(*row, "Ch.1 下限値 (4-20mA)"), "6.00 mA");

    // 0x02 is not zero and still reads as the instantaneous value, so the method does not go by
    // the byte being nonzero. Bit 0 is the one that differs from the average case above.
    const auto instant = BuildRemote(LX915Record(0xA3).Byte(37, 0x02));
    EXPECT_EQ(ValueOf(*instant, "記録方式"), "瞬時値");
}

TEST(LX915Rows, FormulaTextIsReadOnlyWhenByte35IsSet) {
    Record record = LX915Record(0xA3);
    // Text writes no closing zero and does not clear what was there before. The later text has the
    // same length, so it replaces this one completely.
    record.Text(64, "2\n-1\n1\nmV");
    EXPECT_EQ(ValueOf(*BuildRemote(record), "Ch.1 スケール変換式"), "変換しない");
    record.Byte(35, 1);
    EXPECT_EQ(ValueOf(*BuildRemote(record), "Ch.1 スケール変換式"), "y=2x-1 [mV]");
    // The third line 0 switches the conversion off whatever the numbers.
    record.Text(64, "2\n-1\n0\nmV");
    EXPECT_EQ(ValueOf(*BuildRemote(record), "Ch.1 スケール変換式"), "変換しない");
}

TEST(LX915Rows, FormulaTextUsesAll64BytesAndStopsThere) {
    Record record = LX915Record(0xA3);
    // 61 bytes of formula, then three more unit bytes that fill the text to byte 127.
    const std::string formula = "2\n-1\n1\n" + std::string(54, 'u') + "xyz";
    // 7 + 54 + 3 makes 64 characters, from byte 64 to byte 127, the last of the record. No zero
    // follows, so the end of the field has to end the text.
    record.Byte(35, 1).Text(64, formula);
    EXPECT_EQ(ValueOf(*BuildRemote(record), "Ch.1 スケール変換式"),
              "y=2x-1 [" + std::string(54, 'u') + "xyz]");
}

TEST(LX915Rows, VoltageShowsPreheatRangeAndScaledSlope) {
    Record record = LX915Record(0xA4, 146);
    // Byte 39 switches preheating, word 40 is its time in seconds, and byte 38 picks the range, 3
    // for mV and 2 for V.
    record.Byte(39, 1).Word(40, 10).Byte(38, 3).Byte(35, 1).Text(64, "0.001\n0\n1\nm");
    const auto row = BuildRemote(record);
    EXPECT_EQ(ValueOf(*row, "プレヒート"), "ON");
    EXPECT_EQ(ValueOf(*row, "プレヒート時間"), "10 sec.");
    EXPECT_EQ(ValueOf(*row, "測定レンジ"), "mV");
    // The stored slope 0.001 is shown as if multiplied by 1000. A slope of 1 is then written as a
    // bare x, and the constant 0 is left out.
    EXPECT_EQ(ValueOf(*row, "Ch.1 スケール変換式"), "y=x [m]");
    const RowList rows = RowsOf(*row);
    // Six common rows and the mode, method and interval come before this one. The time row stands
    // between the switch and the range.
    EXPECT_EQ(rows[9].first, "プレヒート");
    EXPECT_EQ(rows[10].first, "プレヒート時間");
    EXPECT_EQ(rows[11].first, "測定レンジ");

    // A time is stored but preheating is off, so the time row is absent and not merely empty.
    const auto noPreheat = BuildRemote(LX915Record(0xA4).Byte(39, 0).Word(40, 120).Byte(38, 2));
    EXPECT_EQ(ValueOf(*noPreheat, "プレヒート"), "OFF");
    EXPECT_FALSE(HasRow(*noPreheat, "プレヒート時間"));
    EXPECT_EQ(ValueOf(*noPreheat, "測定レンジ"), "V");
    // A nonzero byte 39 other than 1 counts as on too. 120 seconds shows as 2 minutes.
    EXPECT_EQ(ValueOf(*BuildRemote(LX915Record(0xA4).Byte(39, 5).Word(40, 120)), "プレヒート時間"),
              "2 min.");
}

TEST(LX915Rows, PulseShowsTypeFilterDisplayTwoFormulasAndTarget) {
    Record record = LX915Record(0xA5, 77);
    // Bit 1 of byte 37 is the chattering filter, and byte 38 picks the display: 0 for the total, 1
    // for the rate. The text holds two formulas of four lines each, for channels 1 and 2. The edge
    // comes from the channel type, 77 for falling and 78 for rising.
    record.Byte(37, 0x02)
        .Byte(38, 0)
        .Byte(35, 1)
        .Text(64, "0.5\n0\n1\nL\n0.0005\n0\n1\nm3")
        .Byte(42, 17)
        .Word(26, 600)
        .Byte(32, 0x02);
    const auto row = BuildRemote(record);
    EXPECT_EQ(ValueOf(*row, "パルスの種類"), "立ち下がり");
    EXPECT_EQ(ValueOf(*row, "チャタリングフィルタ"), "ON");
    EXPECT_EQ(ValueOf(*row, "液晶表示"), "総パルス数");
    EXPECT_EQ(ValueOf(*row, "Ch.1 スケール変換式"), "y=0.5x [L]");
    // 0.0005 is shown as stored; the factor of 1000 seen on the voltage variant is not applied to
    // pulses.
    EXPECT_EQ(ValueOf(*row, "Ch.2 スケール変換式"), "y=0.0005x [m3]");
    EXPECT_EQ(ValueOf(*row, "警報監視対象"), "イベント(立ち下がり)");
    EXPECT_EQ(ValueOf(*row, "Ch.1 上限値 (パルス/記録間隔)"), "600 pulse");
    EXPECT_EQ(ValueOf(*row, "Ch.1 下限値 (パルス/記録間隔)"), "");

    const auto rising = BuildRemote(LX915Record(0xA5, 78).Byte(38, 1));
    EXPECT_EQ(ValueOf(*rising, "パルスの種類"), "立ち上がり");
    EXPECT_EQ(ValueOf(*rising, "液晶表示"), "パルスレート");
    EXPECT_EQ(ValueOf(*rising, "チャタリングフィルタ"), "OFF");
    // Type 13 is not a pulse type, so the row is there with no value.
    EXPECT_EQ(ValueOf(*BuildRemote(LX915Record(0xA5, 13)), "パルスの種類"), "");
}

TEST(LX915Rows, PulseWithFourFormulaLinesShowsTheSameFormulaTwice) {
    // With no fifth line to start a second formula, channel 2 repeats the first one instead of
    // showing no conversion.
    const auto row = BuildRemote(LX915Record(0xA5, 78).Byte(35, 1).Text(64, "2\n1\n1\nL"));
    EXPECT_EQ(ValueOf(*row, "Ch.1 スケール変換式"), "y=2x+1 [L]");
    EXPECT_EQ(ValueOf(*row, "Ch.2 スケール変換式"), "y=2x+1 [L]");
}

struct TargetCase {
    std::uint8_t byte42;
    const char* shown;
};

class AlarmTargetTest : public ::testing::TestWithParam<TargetCase> {};

// The target row does not depend on bit 0 of byte 5, unlike the limit and judgement rows, so the
// same text is expected with monitoring off and on.
TEST_P(AlarmTargetTest, IsShownWhateverTheAlarmMonitoring) {
    for (const std::uint8_t switches : {std::uint8_t{0x00}, std::uint8_t{0x01}}) {
        const auto row =
            BuildRemote(LX915Record(0xA5, 78).Byte(5, switches).Byte(42, GetParam().byte42));
        EXPECT_EQ(ValueOf(*row, "警報監視対象"), GetParam().shown);
    }
}

// 0 and 16 both mean pulses, while 1 and 17 tell a rising from a falling event. Other values such
// as 2 show an empty text.
INSTANTIATE_TEST_SUITE_P(Targets, AlarmTargetTest,
                         ::testing::Values(TargetCase{0, "パルス"}, TargetCase{16, "パルス"},
                                           TargetCase{1, "イベント(立ち上がり)"},
                                           TargetCase{17, "イベント(立ち下がり)"},
                                           TargetCase{2, ""}, TargetCase{255, ""}));

TEST(LX915Rows, UnknownVariantGivesAnEmptyUnlabelledGroup) {
    // Takes in both neighbours of the valid range 0xA1 to 0xA5. The factory answers with an empty
    // group and not with null, so callers can use the result unchecked.
    for (const int variant : {0x00, 0xA0, 0xA6, 0xFF}) {
        const auto row = BuildRemote(LX915Record(static_cast<std::uint8_t>(variant)));
        EXPECT_EQ(row->label(), "");
        EXPECT_TRUE(row->IsGroup());
        EXPECT_TRUE(row->subRows().empty());
    }
}

// Records as short as the table reader lets them be: every field past the end shows an
// empty value and nothing is read beyond the record.
TEST(ShortRecords, LX911FieldsPastTheEndShowEmpty) {
    // Twelve bytes end right after the interval word at 10 and 11. Byte 5 is still held, so
    // monitoring counts as on and the limit rows appear, though without values. The mode is empty
    // because byte 34 is missing, where a held 0 would read as endless.
    Record record = RemoteRecord(kLX911, 1, 12);
    record.Byte(5, kAlarmAndDownload).Word(10, 600);
    const auto row = BuildRemote(record);
    EXPECT_EQ(RowsOf(*row), Concat(CommonRows(SerialOf(kLX911, 0x101), "LX-911", "", "1"),
                                   {{"記録モード", ""},
                                    {"記録間隔", "10 min."},
                                    {"警報監視", "ON"},
                                    {"Ch.1 上限値 (温度)", ""},
                                    {"Ch.1 下限値 (温度)", ""},
                                    {"警報判定時間", ""},
                                    {"吸い上げ", "ON"}}));
}

TEST(ShortRecords, LimitWordsCutByTheEndShowEmpty) {
    // The upper limit word (26-27) is cut in half and the limit bits (byte 32) are past the
    // end: no limit is shown.
    Record record = RemoteRecord(kLX913, 1, 27);
    record.Byte(5, 0x01).Byte(12, 13).Byte(13, 208).Word(24, 1100).Byte(26, 0x20);
    const auto row = BuildRemote(record);
    EXPECT_EQ(ValueOf(*row, "Ch.1 上限値 (温度)"), "");
    EXPECT_EQ(ValueOf(*row, "Ch.2 上限値 (湿度)"), "");
    // Byte 34 lies past the end as well, so the mode is unknown and not taken as 0.
    EXPECT_EQ(ValueOf(*row, "記録モード"), "");
}

TEST(ShortRecords, LX915BeforeTheFormulaText) {
    Record voltage = RemoteRecord(kLX915, 1, 41);
    // The record ends at byte 40, the low half of the preheat time. Taking the missing high half
    // as 0 would show the 0x3C as a minute. The formula is switched on, but its text would start
    // at 64, so no conversion is shown.
    voltage.Byte(5, 0x01).Byte(36, 0xA4).Byte(35, 1).Byte(39, 1).Byte(40, 0x3C);
    const auto row = BuildRemote(voltage);
    EXPECT_EQ(ValueOf(*row, "機種"), "LX-915-V");
    EXPECT_EQ(ValueOf(*row, "プレヒート時間"), "");  // the word is cut by the end
    EXPECT_EQ(ValueOf(*row, "Ch.1 スケール変換式"), "変換しない");

    // Ends with the variant byte at 36. The filter, display and target bytes come later and show
    // empty, while the mode byte 34 is held and reads as endless.
    Record pulse = RemoteRecord(kLX915, 1, 37);
    pulse.Byte(36, 0xA5);
    const auto pulseRow = BuildRemote(pulse);
    EXPECT_EQ(ValueOf(*pulseRow, "チャタリングフィルタ"), "");
    EXPECT_EQ(ValueOf(*pulseRow, "液晶表示"), "");
    EXPECT_EQ(ValueOf(*pulseRow, "警報監視対象"), "");
    EXPECT_EQ(ValueOf(*pulseRow, "Ch.1 スケール変換式"), "変換しない");  // byte 35 is 0
    EXPECT_EQ(ValueOf(*pulseRow, "記録モード"), "エンドレス");

    // A record that ends before the variant byte names no variant.
    const auto noVariant = BuildRemote(RemoteRecord(kLX915, 1, 36).Byte(35, 0xA1));
    EXPECT_EQ(noVariant->label(), "");
    EXPECT_TRUE(noVariant->subRows().empty());

    // A formula that the record's end cuts short is read up to the end.
    Record cut = RemoteRecord(kLX915, 1, 73);
    // The record keeps bytes 64 to 72, nine characters, which is the text up to the first "mV".
    // Record drops the bytes written past its end.
    cut.Byte(36, 0xA3).Byte(35, 1).Text(64, "2\n-1\n1\nmVmV");
    EXPECT_EQ(ValueOf(*BuildRemote(cut), "Ch.1 スケール変換式"), "y=2x-1 [mV]");
}

TEST(ShortRecords, LX934FieldsPastTheEndShowEmpty) {
    // 30 bytes hold the whole lower limit word at 28 and 29, but not the off-bits in byte 44. A
    // limit whose bit cannot be read is shown empty instead of being taken as in use.
    Record record = RemoteRecord(kLX934, 1, 30);
    record.Byte(5, 0x01).Byte(20, 73).Word(28, 0x1FFF);
    const auto row = BuildRemote(record);
    EXPECT_EQ(ValueOf(*row, "記録モード"), "");
    EXPECT_EQ(ValueOf(*row, "Ch.1 下限値 (照度)"), "");  // its off-bit byte 44 is missing
    EXPECT_EQ(ValueOf(*row, "Ch.5 上限値 (積算照度)"), "");
    // Byte 24 is still inside the record and is 0, which means 30 seconds.
    EXPECT_EQ(ValueOf(*row, "警報判定時間"), "30 sec.");
    EXPECT_EQ(ValueOf(*row, "巡回表示チャンネル"), "");
    EXPECT_EQ(ValueOf(*row, "ボタン操作のロック"), "");
    // The same number of rows as for a full record with monitoring on: missing fields empty the
    // values and do not drop rows.
    EXPECT_EQ(RowsOf(*row).size(), 23u);
}

struct LimitCase {
    std::int32_t code;
    std::uint16_t word;
    const char* shown;
};

class LimitValueTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitValueTest, FormatsByTheChannelType) {
    EXPECT_EQ(remote_rows::LimitValueText(GetParam().code, GetParam().word), GetParam().shown);
}

// Code 13 takes 1000 as zero, so 995 is -0.5, and 0xEEEE gives dashes instead of a number. Code 14
// turns the same word into Fahrenheit: 25.3 * 1.8 + 32 is 77.54, shown as 77.5. A code without a
// format of its own, like 999, gives the bare number. The word is unsigned, so 0xFFFF is 65535 and
// not -1.
INSTANTIATE_TEST_SUITE_P(
    Codes, LimitValueTest,
    ::testing::Values(LimitCase{13, 1253, "25.3 °C"}, LimitCase{13, 995, "-0.5 °C"},
                      LimitCase{13, 0xEEEE, "----"}, LimitCase{14, 1253, "77.5 °F"},
                      LimitCase{77, 600, "600 pulse"}, LimitCase{999, 0xFFFF, "65535"},
                      // The 32-bit cumulative count never reaches its refusing formatting.
                      LimitCase{333, 600, "600 pulse"}, LimitCase{334, 0, "0 pulse"},
                      LimitCase{589, 0xFFFF, "65535 pulse"},
                      LimitCase{590, 0xF002, "61442 pulse"}));

// The label is put together from its parts without a check against a model: channel 6 gets a lower
// limit here, although the LX-934 shows just an upper one for it.
TEST(LimitLabel, FillsChannelAndBracketedName) {
    EXPECT_EQ(remote_rows::LimitLabel(ids::kUpperLimitLabel, 1, ids::kTemperature),
              "Ch.1 上限値 (温度)");
    EXPECT_EQ(remote_rows::LimitLabel(ids::kLowerLimitLabel, 6, ids::kCumulativeUv),
              "Ch.6 下限値 (積算紫外線量)");
}

}  // namespace
}  // namespace vonnet
