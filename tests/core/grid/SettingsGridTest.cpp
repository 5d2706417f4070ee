/*
 * Checks the settings grid that BuildSettingsGrid fills from a SettingsHistory, down to single
 * labels and value texts. Some tests load sample files and compare the rows with the settings
 * known to be in them; others build small histories in memory, so that a missing section, an
 * unknown device type or a registration table can be tried alone. The serial in the UINF section
 * decides the device type and with it the layout. The layout's entries are built in order, so a
 * failure leaves the ones before it in the grid.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GridRows.h"
#include "RemoteRecords.h"
#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "core/text/Base64.h"

namespace vonnet {
namespace {

using test::LabelsOf;
using test::RowsOf;
using test::ValueOf;

std::string Sample(const char* name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

const std::vector<std::string> kDCTopLevel = {"機種", "シリアル番号", "子機設定", "中継機設定"};
// Serves both the LX-900NW and the LX-900AW. The last entry must stay the one built from SUCP,
// because a later test cuts it off with end() - 1.
const std::vector<std::string> kWTopLevel = {"機種",
                                             "シリアル番号",
                                             "親機設定",
                                             "子機設定",
                                             "中継機設定",
                                             "時刻設定",
                                             "ネットワーク設定",
                                             "Eメール設定",
                                             "FTP設定",
                                             "警報 / モニタリング設定",
                                             "記録データ送信設定"};
// Differs from the wireless list only by the absent network entry; here too a test relies on the
// last entry being the one that needs SUCP.
const std::vector<std::string> kMBSTopLevel = {"機種",
                                               "シリアル番号",
                                               "親機設定",
                                               "子機設定",
                                               "中継機設定",
                                               "時刻設定",
                                               "Eメール設定",
                                               "FTP設定",
                                               "警報 / モニタリング設定",
                                               "記録データ送信設定"};

// Returns the first row whose label matches exactly, or nullptr. The grid keeps ownership, so the
// pointer must not be used after the grid is rebuilt.
const PUPGPBase* TopLevel(const PUPropertyGridCtrl& grid, std::string_view label) {
    for (const auto& row : grid.rows()) {
        if (row->label() == label)
            return row.get();
    }
    return nullptr;
}

const PUPGPBase* SubGroup(const PUPGPBase& group, std::string_view label) {
    for (const auto& row : group.subRows()) {
        if (row->label() == label)
            return row.get();
    }
    return nullptr;
}

// The model row of every sub-group, in order.
std::vector<std::string> Models(const PUPGPBase& group) {
    // One entry is added per sub-group, so comparing the result checks the number and order of the
    // units as well as their models.
    std::vector<std::string> models;
    for (const auto& row : group.subRows()) {
        models.push_back(ValueOf(*row, "機種"));
    }
    return models;
}

struct SampleCase {
    const char* file;
    const char* model;
    const char* serial;
    const std::vector<std::string>* topLevel;
    std::vector<std::string> remoteModels;  // as samples/README.md lists them
    std::vector<std::string> repeaterCaptions;
};

class SampleGridTest : public ::testing::TestWithParam<SampleCase> {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can take a built grid
    // for granted.
    void SetUp() override {
        history.Load(Sample(GetParam().file));
        ASSERT_EQ(BuildSettingsGrid(grid, history).outcome, GridBuildOutcome::Built);
    }
    SettingsHistory history;
    PUPropertyGridCtrl grid;
};

TEST_P(SampleGridTest, ShowsTheModelsLayoutAndEveryRegisteredUnit) {
    const SampleCase& c = GetParam();
    EXPECT_EQ(LabelsOf(grid.rows()), *c.topLevel);
    // The label comparison above does not stop the test, so the size is asserted before rows are
    // indexed; four is the length of the shortest layout.
    ASSERT_GE(grid.rows().size(), 4u);
    EXPECT_EQ(grid.rows()[0]->ValueText(), c.model);
    EXPECT_EQ(grid.rows()[1]->ValueText(), c.serial);

    const PUPGPBase* remotes = TopLevel(grid, "子機設定");
    ASSERT_NE(remotes, nullptr);
    EXPECT_EQ(Models(*remotes), c.remoteModels);
    const PUPGPBase* repeaters = TopLevel(grid, "中継機設定");
    ASSERT_NE(repeaters, nullptr);
    EXPECT_EQ(LabelsOf(repeaters->subRows()), c.repeaterCaptions);
    for (const auto& repeater : repeaters->subRows()) {
        EXPECT_EQ(test::LabelsOf(repeater->subRows()),
                  (std::vector<std::string>{"シリアル番号", "機種", "グループ名", "中継機番号",
                                            "周波数チャンネル"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleGridTest,
    ::testing::Values(SampleCase{"LX-900DC.dat",
                                 "LX-900DC",
                                 "50520C2E",
                                 &kDCTopLevel,
                                 {"LX-913", "LX-913", "LX-934", "LX-911", "LX-915-V", "LX-915-mA",
                                  "LX-912", "LX-917", "LX-936"},
                                 {"中継機(検査室,中継機番号:1)", "中継機(検査室,中継機番号:2)",
                                  "中継機(倉庫B,中継機番号:1)"}},
                      SampleCase{"LX-900NW.dat",
                                 "LX-900NW",
                                 "509C1234",
                                 &kWTopLevel,
                                 {"LX-911", "LX-911", "LX-913", "LX-917", "LX-961", "LX-912",
                                  "LX-912", "LX-913", "LX-934", "LX-936", "LX-913"},
                                 {"中継機(倉庫A,中継機番号:1)", "中継機(冷蔵室,中継機番号:1)",
                                  "中継機(冷蔵室,中継機番号:2)"}},
                      SampleCase{"LX-900AW.dat",
                                 "LX-900AW",
                                 "50A03A7C",
                                 &kWTopLevel,
                                 {"LX-911", "LX-911", "LX-911", "LX-917", "LX-915-TC", "LX-915-Pt",
                                  "LX-915-mA", "LX-915-V", "LX-915-P", "LX-936", "LX-934", "LX-961",
                                  "LX-913", "LX-934"},
                                 {"中継機(第一倉庫,中継機番号:1)", "中継機(工場ﾗｲﾝ,中継機番号:1)",
                                  "中継機(工場ﾗｲﾝ,中継機番号:2)", "中継機(屋外,中継機番号:1)"}},
                      SampleCase{"LX-900MBS.dat",
                                 "LX-900MBS",
                                 "E0A20F15",
                                 &kMBSTopLevel,
                                 {"LX-911", "LX-911", "LX-913", "LX-912", "LX-915-TC", "LX-936",
                                  "LX-917", "LX-915-P"},
                                 {"中継機(冷凍庫,中継機番号:1)", "中継機(ｸﾘｰﾝﾙｰﾑ,中継機番号:1)"}}),
    [](const ::testing::TestParamInfo<SampleCase>& param) {
        std::string name = param.param.file;
        // For LX-900DC.dat the dot is at 8, so five characters are taken from position 3. The
        // hyphen and the extension have to go, because a test name may hold only letters, digits
        // and underscores.
        name = name.substr(3, name.find('.') - 3);  // "900DC"
        return "LX" + name;
    });

// The rows that depend on the model and on the bytes of each record, as the sample's
// description gives them.
class AWSample : public ::testing::Test {
  protected:
    void SetUp() override {
        history.Load(Sample("LX-900AW.dat"));
        ASSERT_EQ(BuildSettingsGrid(grid, history).outcome, GridBuildOutcome::Built);
        remotes = TopLevel(grid, "子機設定");
        ASSERT_NE(remotes, nullptr);
    }
    const PUPGPBase& Remote(std::string_view caption) {
        const PUPGPBase* row = SubGroup(*remotes, caption);
        // A missing caption is recorded as a failure, but the test goes on with an empty group
        // instead of following a null pointer.
        EXPECT_NE(row, nullptr) << caption;
        // Static because the function returns a reference to it, which has to stay valid after the
        // call.
        static const auto empty = MakeGroupRow("");
        return row != nullptr ? *row : *empty;
    }
    SettingsHistory history;
    PUPropertyGridCtrl grid;
    const PUPGPBase* remotes = nullptr;
};

TEST_F(AWSample, RemoteUnitsFollowTheirRecords) {
    const PUPGPBase& east = Remote("子機(第一倉庫,子機番号:1)");
    EXPECT_EQ(ValueOf(east, "子機名"), "東側");
    EXPECT_EQ(ValueOf(east, "Ch.1 上限値 (温度)"), "32.0 °C");
    EXPECT_EQ(ValueOf(east, "警報判定時間"), "5 min.");

    const PUPGPBase& exit = Remote("子機(第一倉庫,子機番号:3)");
    EXPECT_EQ(ValueOf(exit, "警報監視"), "OFF");
    EXPECT_EQ(ValueOf(exit, "記録間隔"), "30 min.");
    // With monitoring off, the limit and judgement time rows are left out altogether. That differs
    // from the next unit, where an unused limit keeps its row and only its value is empty.
    EXPECT_FALSE(test::HasRow(exit, "Ch.1 上限値 (温度)"));
    EXPECT_FALSE(test::HasRow(exit, "警報判定時間"));

    const PUPGPBase& mezzanine = Remote("子機(第一倉庫,子機番号:4)");
    EXPECT_EQ(ValueOf(mezzanine, "Ch.1 下限値 (温度)"), "");  // not in use
    EXPECT_EQ(ValueOf(mezzanine, "Ch.2 上限値 (湿度)"), "80 %");
    EXPECT_EQ(ValueOf(mezzanine, "警報判定時間"), "15 min.");
}

TEST_F(AWSample, LX915VariantsShowTheirOwnRows) {
    const PUPGPBase& furnace = Remote("子機(工場ﾗｲﾝ,子機番号:1)");
    EXPECT_EQ(ValueOf(furnace, "センサタイプ"), "K");
    EXPECT_EQ(ValueOf(furnace, "記録間隔"), "10 sec.");
    EXPECT_EQ(ValueOf(furnace, "警報判定時間"), "10 sec.");  // bit 7: seconds
    EXPECT_EQ(ValueOf(Remote("子機(工場ﾗｲﾝ,子機番号:2)"), "センサタイプ"), "Pt100");

    const PUPGPBase& pressure = Remote("子機(工場ﾗｲﾝ,子機番号:3)");
    EXPECT_EQ(ValueOf(pressure, "記録方式"), "平均値");
    // The formula maps the 4-20 mA range to percent: 4 gives 6.25 * 4 - 25 = 0 and 20 gives 100.
    // The limit in the next line stays in mA and is not run through the formula.
    EXPECT_EQ(ValueOf(pressure, "Ch.1 スケール変換式"), "y=6.25x-25 [%]");
    EXPECT_EQ(ValueOf(pressure, "Ch.1 下限値 (4-20mA)"), "6.00 mA");

    const PUPGPBase& tank = Remote("子機(工場ﾗｲﾝ,子機番号:4)");
    EXPECT_EQ(ValueOf(tank, "プレヒート"), "ON");
    EXPECT_EQ(ValueOf(tank, "プレヒート時間"), "10 sec.");
    EXPECT_EQ(ValueOf(tank, "測定レンジ"), "V");
    EXPECT_EQ(ValueOf(tank, "Ch.1 スケール変換式"), "y=0.4x [m]");  // 0.0004 per mV

    const PUPGPBase& flow = Remote("子機(工場ﾗｲﾝ,子機番号:5)");
    EXPECT_EQ(ValueOf(flow, "パルスの種類"), "立ち下がり");
    EXPECT_EQ(ValueOf(flow, "液晶表示"), "パルスレート");
    // The two pulse channels have a formula each, and slope and unit must come from the same one;
    // 0.5 L and 0.0005 m3 per pulse are the same amount.
    EXPECT_EQ(ValueOf(flow, "Ch.1 スケール変換式"), "y=0.5x [L]");
    EXPECT_EQ(ValueOf(flow, "Ch.2 スケール変換式"), "y=0.0005x [m3]");
    EXPECT_EQ(ValueOf(flow, "警報監視対象"), "パルス");
    // The limit is a count of pulses per recording interval and is not converted; with the Ch.1
    // formula it would read 300 L.
    EXPECT_EQ(ValueOf(flow, "Ch.1 上限値 (パルス/記録間隔)"), "600 pulse");
}

TEST_F(AWSample, MultiChannelUnitsTakeTwoNumbersAndTheirOffBits) {
    const PUPGPBase& meeting = Remote("子機(事務所,子機番号:1, 2)");
    EXPECT_EQ(ValueOf(meeting, "Ch.1 上限値 (CO2)"), "1000 ppm");
    // A limit switched off still has its row, with an empty value, even though the upper limit of
    // the same channel is in use.
    EXPECT_EQ(ValueOf(meeting, "Ch.1 下限値 (CO2)"), "");
    EXPECT_EQ(ValueOf(meeting, "Ch.3 上限値 (湿度)"), "70.0 %");
    EXPECT_EQ(ValueOf(meeting, "巡回表示チャンネル"), "Ch.1,Ch.2,Ch.3");

    const PUPGPBase& window = Remote("子機(事務所,子機番号:3, 4)");
    EXPECT_EQ(ValueOf(window, "警報監視"), "OFF");
    // Six common rows, mode, interval, alarm monitoring, download, rotation, button lock.
    EXPECT_EQ(RowsOf(window).size(), 12u);
    EXPECT_EQ(ValueOf(window, "巡回表示チャンネル"), "Ch.1,Ch.3");

    const PUPGPBase& sun = Remote("子機(屋外,子機番号:2, 3)");
    EXPECT_EQ(ValueOf(sun, "Ch.1 上限値 (照度)"), "99.98 klx");
    EXPECT_EQ(ValueOf(sun, "Ch.1 下限値 (照度)"), "");
    EXPECT_EQ(ValueOf(sun, "Ch.5 上限値 (積算照度)"), "800.0 klxh");
    EXPECT_EQ(ValueOf(sun, "Ch.6 上限値 (積算紫外線量)"), "50.00 mW/cm2h");

    const PUPGPBase& reception = Remote("子機(事務所,子機番号:5)");
    EXPECT_EQ(RowsOf(reception).size(), 7u);
    EXPECT_EQ(ValueOf(reception, "吸い上げ"), "ON");
}

TEST_F(AWSample, RepeatersShowTheirModelBySerial) {
    const PUPGPBase* repeaters = TopLevel(grid, "中継機設定");
    ASSERT_NE(repeaters, nullptr);
    ASSERT_EQ(repeaters->subRows().size(), 4u);
    // An LX-961 serial names no model by itself.
    EXPECT_EQ(RowsOf(*repeaters->subRows()[0]), (test::RowList{{"シリアル番号", "507E0201"},
                                                               {"機種", ""},
                                                               {"グループ名", "第一倉庫"},
                                                               {"中継機番号", "1"},
                                                               {"周波数チャンネル", "1"}}));
    EXPECT_EQ(ValueOf(*repeaters->subRows()[2], "機種"), "LX-911");
    EXPECT_EQ(ValueOf(*repeaters->subRows()[3], "周波数チャンネル"), "20");
}

// Histories made in memory.
class HistoryBuilder {
  public:
    HistoryBuilder() : history_(DecoderSettings{}) { history_.setName("HISTORY"); }

    // Each call appends a new section, so a repeated name makes a second node instead of adding
    // keys to the first. Returning the builder lets calls be chained.
    HistoryBuilder& Section(
        std::string_view name,
        std::initializer_list<std::pair<std::string_view, std::string_view>> keys) {
        XmlNode& section = history_.AppendChild();
        section.setName(std::string(name));
        for (const auto& [key, value] : keys) {
            XmlNode& element = section.AppendChild();
            // The views are turned into strings here, so the caller's texts need to last only for
            // the call.
            element.setName(std::string(key));
            element.setText(std::string(value));
        }
        return *this;
    }
    HistoryBuilder& Registration(RegInfoHeader table) {
        history_.Registration = std::move(table);
        return *this;
    }
    SettingsHistory& history() { return history_; }

  private:
    SettingsHistory history_;
};

// Every section an LX-900NW or LX-900AW layout reads, with the serial given.
HistoryBuilder WirelessHistory(std::string_view serial) {
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", serial}, {"NAME", "N"}})
        .Section("DTIM", {{"ZONE", "Z"}})
        .Section("NETP", {{"DHCP", "1"}})
        .Section("NSRV", {{"SMTPSV", "s"}})
        .Section("CURP", {{"ENABLE", "1"}})
        .Section("WARP", {{"ENABLE", "0"}})
        .Section("SUCP", {{"ENABLE", "1"}});
    // The chain above yields a reference; returning the local by name lets it be moved out instead
    // of copied.
    return builder;
}

TEST(BuildSettingsGrid, LX900DCWithoutUnitsShowsFourEntriesAndEmptyGroups) {
    HistoryBuilder builder;
    // This layout needs no section besides UINF, and with no registered units its two unit groups
    // are still there but empty.
    builder.Section("UINF", {{"SER", "50520C2E"}});
    PUPropertyGridCtrl grid;
    ASSERT_EQ(BuildSettingsGrid(grid, builder.history()).outcome, GridBuildOutcome::Built);
    EXPECT_EQ(LabelsOf(grid.rows()), kDCTopLevel);
    EXPECT_TRUE(grid.rows()[2]->IsGroup());
    EXPECT_TRUE(grid.rows()[2]->subRows().empty());
    EXPECT_TRUE(grid.rows()[3]->subRows().empty());
}

TEST(BuildSettingsGrid, BothLX900DCTypesHaveTheLayout) {
    // In these serials the third and fourth hex digits, halved, give the device type: 0x52 is 82
    // and so 41, 0x54 is 84 and so 42. The same holds for 0x9C, type 78, and 0xA2, type 81, in the
    // serials used further down.
    for (const char* serial : {"00520000", "00540000"}) {  // device types 41 and 42
        HistoryBuilder builder;
        builder.Section("UINF", {{"SER", serial}});
        PUPropertyGridCtrl grid;
        EXPECT_EQ(BuildSettingsGrid(grid, builder.history()).outcome, GridBuildOutcome::Built)
            << serial;
        EXPECT_EQ(LabelsOf(grid.rows()), kDCTopLevel);
    }
}

// A history without a layout does not count as a failure: the outcome is NoLayout, with code 0 and
// an empty message.
TEST(BuildSettingsGrid, ModelsWithoutLayoutLeaveTheGridAlone) {
    // LX-900C (77), LX-900GSM (79), a remote unit's type (92), no SER, no UINF.
    for (const char* serial : {"009A0000", "009E0000", "00B80000", "", "0x509C1234"}) {
        HistoryBuilder builder;
        // The empty entry stands for a UINF section without a SER key. The prefixed one holds the
        // digits of an LX-900NW serial and still gets no layout, because of its 0x.
        if (*serial != '\0') {
            builder.Section("UINF", {{"SER", serial}});
        } else {
            builder.Section("UINF", {{"NAME", "no serial"}});
        }
        PUPropertyGridCtrl grid;
        // A row put in beforehand shows that the grid is not cleared when no layout is found.
        grid.AddProperty(MakeReadOnlyRow("before", "kept"));
        const GridBuildResult built = BuildSettingsGrid(grid, builder.history());
        EXPECT_EQ(built.outcome, GridBuildOutcome::NoLayout) << serial;
        EXPECT_EQ(built.code, 0) << serial;
        EXPECT_EQ(built.message, "") << serial;
        ASSERT_EQ(grid.rows().size(), 1u);
        EXPECT_EQ(grid.rows()[0]->label(), "before");
    }
    HistoryBuilder empty;
    PUPropertyGridCtrl grid;
    EXPECT_EQ(BuildSettingsGrid(grid, empty.history()).outcome, GridBuildOutcome::NoLayout);
    EXPECT_TRUE(grid.rows().empty());
}

TEST(BuildSettingsGrid, ASecondHistoryReplacesEveryRow) {
    PUPropertyGridCtrl grid;
    SettingsHistory aw;
    aw.Load(Sample("LX-900AW.dat"));
    ASSERT_EQ(BuildSettingsGrid(grid, aw).outcome, GridBuildOutcome::Built);
    EXPECT_EQ(grid.rows().size(), kWTopLevel.size());
    SettingsHistory dc;
    dc.Load(Sample("LX-900DC.dat"));
    // The test does not clear the grid between the two builds, so eleven rows shrinking to four
    // shows that the build itself replaces them.
    ASSERT_EQ(BuildSettingsGrid(grid, dc).outcome, GridBuildOutcome::Built);
    EXPECT_EQ(LabelsOf(grid.rows()), kDCTopLevel);
    EXPECT_EQ(grid.rows()[0]->ValueText(), "LX-900DC");
}

TEST(BuildSettingsGrid, AFailureIsItsResultAndKeepsTheRowsBuiltBeforeIt) {
    // Without NSRV the time settings group stops with 4301, after the remote unit groups.
    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", "509C1234"}}).Section("DTIM", {{"ZONE", "Z"}});
    PUPropertyGridCtrl grid;
    // This row is gone afterwards: once a layout is found the old rows are dropped, even if the
    // build then fails, in contrast to the case without a layout.
    grid.AddProperty(MakeReadOnlyRow("old", "row"));
    // Declared outside the macro, which wraps its statement in a block of its own.
    GridBuildResult built;
    ASSERT_NO_THROW(built = BuildSettingsGrid(grid, builder.history()));
    EXPECT_EQ(built.outcome, GridBuildOutcome::Failed);
    EXPECT_EQ(built.code, 4301);
    EXPECT_EQ(built.message, "失敗しました。(4301)");
    EXPECT_EQ(LabelsOf(grid.rows()), (std::vector<std::string>{"機種", "シリアル番号", "親機設定",
                                                               "子機設定", "中継機設定"}));
}

TEST(BuildSettingsGrid, LX900MBSWithoutSUCPStopsAtTheLastGroup) {
    HistoryBuilder builder;
    // Sections without keys are enough to get past the earlier groups. NETP is absent too, yet the
    // build goes on, since this layout has no network entry; only the lack of SUCP stops it.
    builder.Section("UINF", {{"SER", "E0A20F15"}})
        .Section("DTIM", {})
        .Section("NSRV", {})
        .Section("CURP", {})
        .Section("WARP", {})
        .Section("GSMP", {});
    PUPropertyGridCtrl grid;
    const GridBuildResult built = BuildSettingsGrid(grid, builder.history());
    EXPECT_EQ(built.outcome, GridBuildOutcome::Failed);
    EXPECT_EQ(built.code, 4500);
    EXPECT_EQ(built.message, "失敗しました。(4500)");
    EXPECT_EQ(LabelsOf(grid.rows()),
              std::vector<std::string>(kMBSTopLevel.begin(), kMBSTopLevel.end() - 1));
}

// The same gap that ends the LX-900MBS build with 4500 is accepted by these two layouts: the
// outcome is Built and just the last entry is missing.
TEST(BuildSettingsGrid, WirelessModelsWithoutSUCPLeaveTheGroupOut) {
    for (const char* serial : {"509C1234", "50A03A7C"}) {
        HistoryBuilder builder = WirelessHistory(serial);
        // The history is itself the root node, so its sections can be found through it.
        // WirelessHistory has added SUCP, which is why the result of FindChild is used without a
        // check.
        XmlNode& root = builder.history();
        // Rename SUCP away: the section is missing, not empty.
        root.FindChild("SUCP")->setName("XXXX");
        PUPropertyGridCtrl grid;
        ASSERT_EQ(BuildSettingsGrid(grid, builder.history()).outcome, GridBuildOutcome::Built)
            << serial;
        EXPECT_EQ(LabelsOf(grid.rows()),
                  std::vector<std::string>(kWTopLevel.begin(), kWTopLevel.end() - 1));
    }
}

TEST(BuildSettingsGrid, RemoteGroupsFollowTheRegistrationTable) {
    RegInfoHeader table;
    // The 3 is the group's frequency channel, which turns up as the repeater's value in the last
    // check.
    RegGroup first = test::MakeGroup("A", 3);
    first.remotes().push_back(test::RemoteRecord(92, 1).Remote());
    first.remotes().push_back(test::RemoteRecord(78, 2).Remote());  // a base unit's type
    // Type 97 is the LX-915, whose variant is read from the record; a zero in byte 36 names none,
    // so the group gets no label and no rows.
    first.remotes().push_back(test::RemoteRecord(97, 3).Byte(36, 0x00).Remote());
    first.repeaters().push_back(test::MakeRepeater(1, test::SerialOf(94)));
    RegGroup second = test::MakeGroup("B", 9);
    // Type 96 takes two numbers: the record is given 7 and the caption shows 7, 8.
    second.remotes().push_back(test::RemoteRecord(96, 7).Remote());
    table.groups().push_back(std::move(first));
    table.groups().push_back(std::move(second));

    HistoryBuilder builder;
    builder.Section("UINF", {{"SER", "50520C2E"}}).Registration(std::move(table));
    PUPropertyGridCtrl grid;
    ASSERT_EQ(BuildSettingsGrid(grid, builder.history()).outcome, GridBuildOutcome::Built);
    // The base unit type is left out; the unknown LX-915 variant stays as an unlabelled,
    // empty group.
    EXPECT_EQ(LabelsOf(grid.rows()[2]->subRows()),
              (std::vector<std::string>{"子機(A,子機番号:1)", "", "子機(B,子機番号:7, 8)"}));
    EXPECT_TRUE(grid.rows()[2]->subRows()[1]->subRows().empty());
    ASSERT_EQ(grid.rows()[3]->subRows().size(), 1u);
    EXPECT_EQ(grid.rows()[3]->subRows()[0]->label(), "中継機(A,中継機番号:1)");
    EXPECT_EQ(ValueOf(*grid.rows()[3]->subRows()[0], "機種"), "LX-913");
    EXPECT_EQ(ValueOf(*grid.rows()[3]->subRows()[0], "周波数チャンネル"), "3");
}

TEST(Layouts, EachBaseModelHasItsSequence) {
    EXPECT_EQ(LayoutFor(41)->Factories().size(), 4u);
    EXPECT_EQ(LayoutFor(42)->Factories().size(), 4u);
    EXPECT_EQ(LayoutFor(78)->Factories().size(), 11u);
    EXPECT_EQ(LayoutFor(80)->Factories().size(), 11u);
    EXPECT_EQ(LayoutFor(81)->Factories().size(), 10u);
    // Sizes alone cannot tell the LX-900NW layout from the LX-900AW one, as both have eleven
    // factories, so the class is checked as well. The owner returned by LayoutFor lives until the
    // end of the full expression, long enough for the raw pointer to be tested.
    EXPECT_NE(dynamic_cast<UpdateProperty_LX900DC*>(LayoutFor(42).get()), nullptr);
    EXPECT_NE(dynamic_cast<UpdateProperty_LX900NW*>(LayoutFor(78).get()), nullptr);
    EXPECT_NE(dynamic_cast<UpdateProperty_LX900AW*>(LayoutFor(80).get()), nullptr);
    EXPECT_NE(dynamic_cast<UpdateProperty_LX900MBS*>(LayoutFor(81).get()), nullptr);
    // Neighbours of the known types and the ends 0 and 127 are tried too, so matching by range
    // instead of by exact type would be noticed: 79 lies between 78 and 80 and has no layout.
    for (const int type : {0, 40, 43, 77, 79, 82, 92, 97, 127}) {
        EXPECT_EQ(LayoutFor(static_cast<DeviceType>(type)), nullptr) << type;
    }
}

}  // namespace
}  // namespace vonnet
