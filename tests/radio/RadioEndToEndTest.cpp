// The two radio dialogs' logic against emulated base units: the registration table read,
// changed and written back, and a remote unit in optical contact moved to a new channel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RadioFixture.h"
#include "core/radio/BaseChannelController.h"
#include "core/radio/RemoteChannelProcedure.h"
#include "core/registration/Registration.h"
#include "core/text/Cp932.h"
#include "tests/core/radio/FakeDialogUi.h"
#include "tests/core/registration/RegTestBlocks.h"

namespace vonnet::radiotest {
namespace {

using emu::Model;
using test::Concat;
using test::GroupBlock;
using test::HeaderBlock;
using test::RemoteBlock;
using test::SerialOfType;

// The questions and messages recorded, the waits made for real on the emulator.
template <typename Base, typename Control>
class WaitingUi : public dialogtest::FakeDialogUi<Base, Control> {
  public:
    // The caption is recorded first, so it is kept even if the wait finds nothing. this-> is
    // required because the member belongs to a base class that depends on the template parameters.
    std::uint32_t WaitForUnit(const std::string& caption) override {
        this->waitCaptions.push_back(caption);
        return wait();
    }
    // Has to be set before a controller or procedure uses the object, since calling an empty
    // std::function throws; the fixtures do it in SetUp().
    std::function<std::uint32_t()> wait;
};

// Where the group blocks of Table() start.
constexpr std::size_t kGroup0 = 12;
// 12 + 32 + 48 = 92: the first group has one remote unit, whose 48-byte block lies between the two
// groups.
constexpr std::size_t kGroup1 = kGroup0 + 32 + 48;
// 92 + 32 = 124, as the second group has no remote unit.
constexpr std::size_t kGroup2 = kGroup1 + 32;

// Three groups whose byte 6 holds only the BAND, so that a group left alone goes back
// byte for byte.
Bytes Table(std::uint32_t baseSerial) {
    // The 1 in the first GroupBlock counts the remote block that follows it, and the 3 in the
    // header counts groups only. A change to either moves the offsets above.
    return Concat({HeaderBlock(0xFB, 3, baseSerial), GroupBlock(0, 1, "A", 3, 2),
                   RemoteBlock(1, SerialOfType(92, 7)), GroupBlock(0, 0, ToCp932("東京"), 10, 0),
                   GroupBlock(0, 0, "G3", 25, 7)});
}

class BaseChannelEndToEndTest : public RadioFixture {
  protected:
    void SetUp() override {
        RadioFixture::SetUp();
        // Set after the base SetUp(), and captures this, so the dialog's wait runs through the
        // fixture's own WaitForUnit().
        ui_.wait = [this] { return WaitForUnit(); };
    }

    WaitingUi<BaseChannelUi, BaseChannelControl> ui_;
    // Declared after ui_ and therefore destroyed before it, because the controller is built on
    // ui_.
    std::unique_ptr<BaseChannelController> controller_;

    // Created at first use and then kept, so that OnWrite() works on the table, rows and serial
    // that OnRead() left in the same object.
    BaseChannelController& Controller() {
        if (!controller_) {
            controller_ = std::make_unique<BaseChannelController>(ui_, *library_);
        }
        return *controller_;
    }
};

TEST_F(BaseChannelEndToEndTest, RoundTripChangesOnlyBytesFiveAndSixOfTheChangedGroups) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    FillArea(serial, Table(serial), false);
    // Read back from the unit and not taken from Table(), so both sides of the comparison come the
    // same way.
    const Bytes before = ReadArea(serial);

    // Must come first: the rows edited below exist only after a successful read.
    ASSERT_EQ(Controller().OnRead(), ReadOutcome::Read);
    ASSERT_EQ(Controller().rows().size(), 3u);
    EXPECT_EQ(Controller().grid().rows()[1]->label(), "グループ名(東京)");
    // Rows count from 0, so this is the second group, going from channel 10 to 20; the next line
    // takes the third group's BAND from 7 to 6.
    EnterRowText(*Controller().rows()[1].channel, "20");
    EnterRowText(*Controller().rows()[2].band, "6");
    ASSERT_EQ(Controller().OnWrite(), WriteOutcome::Written);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"成功"});

    const Bytes after = ReadArea(serial);
    // Fatal, because the loop uses the same index for both areas.
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            differing.push_back(i);
        }
    }
    // 92 + 5 = 97 for the channel and 124 + 6 = 130 for the BAND. Any other position would mean
    // that writing back disturbs bytes the user did not touch.
    EXPECT_EQ(differing, (std::vector<std::size_t>{kGroup1 + 5, kGroup2 + 6}));
    EXPECT_EQ(after[kGroup1 + 5], 20);
    EXPECT_EQ(after[kGroup2 + 6], 6);
    RegInfoHeader table;
    ParseRegistration(after, table);
    EXPECT_EQ(GetBaseSerial(table), serial);
    // The controller must have closed its connection after the write, with the unit still plugged.
    EXPECT_EQ(DumpLine(serial, "link open: "), "no, gone: no");
}

class WithSaveEndToEndTest : public BaseChannelEndToEndTest,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(WithSaveEndToEndTest, SaveBracketsTheWriteExactlyForAUnitThatNeedsThem) {
    const bool needsSave = GetParam();
    const std::uint32_t serial =
        Plug(Model::LX900AW,
             needsSave ? std::vector<std::string>{"--needs-save"} : std::vector<std::string>{});
    // Filled the way the unit demands, so that the count taken below starts from a table that is
    // really in place.
    FillArea(serial, Table(serial), needsSave);
    ASSERT_EQ(Controller().OnRead(), ReadOutcome::Read);
    // Known from the read alone, before anything is written.
    EXPECT_EQ(Controller().unitWantsSave(), needsSave);
    EnterRowText(*Controller().rows()[0].channel, "11");
    const int writesBefore = Exchanges(serial, "WSETF");

    ASSERT_EQ(Controller().OnWrite(), WriteOutcome::Written) << ui_.Texts().front();
    // The table fits in one chunk: SAVE 0, the chunk, SAVE L with the bracket; else the
    // chunk alone.
    EXPECT_EQ(Exchanges(serial, "WSETF") - writesBefore, needsSave ? 3 : 1);
    EXPECT_EQ(ReadArea(serial)[kGroup0 + 5], 11);
}

INSTANTIATE_TEST_SUITE_P(NeedsSave, WithSaveEndToEndTest, ::testing::Bool());

TEST_F(BaseChannelEndToEndTest, AnotherUnitAtWriteTimeIsRefusedAndNeitherIsWritten) {
    const std::uint32_t read = SerialOfType(78, 0x0200);
    const std::uint32_t other = SerialOfType(78, 0x0100);  // smaller: the wait takes it
    // Only this unit is plugged during the read. The other joins afterwards and, having the
    // smaller serial, is the one the wait returns for the write.
    Plug(Model::LX900NW, {}, read);
    FillArea(read, Table(read), false);
    ASSERT_EQ(Controller().OnRead(), ReadOutcome::Read);
    EnterRowText(*Controller().rows()[0].band, "5");

    Plug(Model::LX900NW, {}, other);
    const Bytes readAreaBefore = ReadArea(read);
    const Bytes otherAreaBefore = ReadArea(other);
    // Taken after the ReadArea() calls above and compared before the ones below, so the difference
    // covers OnWrite() alone.
    const int readExchanges = Exchanges(read, "RSETF");
    ASSERT_EQ(Controller().OnWrite(), WriteOutcome::OtherUnit);

    // The message names both units: the one read, 009C0200, and the one found at write time,
    // 009C0100.
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{
                               "機器が違います。\n読み込み時(009C0200)\n書き込み時(009C0100)"});
    EXPECT_EQ(Exchanges(read, "WSETF"), 1) << "only the filling";
    EXPECT_EQ(Exchanges(other, "WSETF"), 0);
    // Unchanged, so the refusal rests on the serials and comes before any table is exchanged.
    EXPECT_EQ(Exchanges(read, "RSETF"), readExchanges);
    EXPECT_EQ(ReadArea(read), readAreaBefore);
    EXPECT_EQ(ReadArea(other), otherAreaBefore);
}

TEST_F(BaseChannelEndToEndTest, TableWithoutGroupsShowsNoRowsAndWritesNothing) {
    // A fresh unit's table names the unit and has no group.
    const std::uint32_t serial = Plug(Model::LX900GSM);
    ASSERT_EQ(Controller().OnRead(), ReadOutcome::Read);
    EXPECT_TRUE(Controller().grid().rows().empty());
    EXPECT_EQ(GetBaseSerial(Controller().table()), serial);
    // Without rows there is nothing to edit, so the write ends before the question and before any
    // exchange.
    EXPECT_EQ(Controller().OnWrite(), WriteOutcome::NothingModified);
    EXPECT_TRUE(ui_.questions.empty());
    // Zero and not one, because this test does not fill the area.
    EXPECT_EQ(Exchanges(serial, "WSETF"), 0);
}

TEST_F(BaseChannelEndToEndTest, TableTheUnitCannotHoldIsRefusedWithItsCode) {
    const std::uint32_t serial = Plug(Model::LX900MBS);
    // A header that counts a group the area does not hold.
    FillArea(serial, Concat({HeaderBlock(0xFB, 1, serial), Bytes{1, 0}}), false);
    EXPECT_EQ(Controller().OnRead(), ReadOutcome::Failed);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"失敗しました。(9003)"});
    // A failed read must not leave rows behind that could be edited and written.
    EXPECT_TRUE(Controller().grid().rows().empty());
}

class RemoteChannelEndToEndTest : public RadioFixture {
  protected:
    void SetUp() override {
        RadioFixture::SetUp();
        ui_.wait = [this] { return WaitForUnit(); };
    }

    // The emulator's own record of the remote unit, so the tests check what arrived there and not
    // what the procedure reports.
    std::string RemoteLine(std::uint32_t serial) {
        return DumpLine(serial, "remote in optical contact: ");
    }

    WaitingUi<RemoteChannelUi, RemoteChannelControl> ui_;
};

TEST_F(RemoteChannelEndToEndTest, RemoteUnitKeepsIdentityNameAndNumberOnItsNewChannel) {
    const std::uint32_t serial =
        Plug(Model::LX900NW, {"--remote", "LX-911,serial=B80123,name=ABC,number=5,channel=3"});
    // Works on the fixture's ui_ and library; Start() takes the channel as text, as typed in the
    // dialog, and runs the whole change.
    RemoteChannelProcedure procedure(ui_, *library_);
    EXPECT_EQ(procedure.Start("12"), RemoteChannelOutcome::Changed);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"成功"});
    // The unit takes EIREG only with the identity of the remote unit it holds.
    EXPECT_EQ(RemoteLine(serial),
              "LX-911 00B80123, name \"ABC\", number 5, channel 12, band 0, registered 1 time(s)");
}

TEST_F(RemoteChannelEndToEndTest, FirstBaseUnitFailingWithMinusTwoLeavesItToTheSecond) {
    // The smaller serial makes this the unit tried first, ahead of the one with type 80.
    const std::uint32_t first =
        Plug(Model::LX900NW, {"--remote", "LX-912,name=ONE,channel=4"}, SerialOfType(78, 0x0010));
    const std::uint32_t second =
        Plug(Model::LX900AW, {"--remote", "LX-913,name=TWO,channel=4"}, SerialOfType(80, 0x0010));
    // Only EISET on the first unit fails, which gives the -2 in the first message.
    Fault(first, {"status", "EISET", "5", "1"});

    RemoteChannelProcedure procedure(ui_, *library_);
    EXPECT_EQ(procedure.Start("9"), RemoteChannelOutcome::Changed);
    // The failure is shown but does not end the procedure: the second unit is tried, and its
    // success decides the outcome.
    EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"失敗(-2)", "成功"}));
    EXPECT_NE(RemoteLine(first).find("channel 4, band 0, registered 0 time(s)"), std::string::npos)
        << RemoteLine(first);
    // Number 1 is what the emulator uses when the option names none, and it has to survive the
    // change from channel 4 to 9.
    EXPECT_NE(RemoteLine(second).find("name \"TWO\", number 1, channel 9, band 0, registered 1"),
              std::string::npos)
        << RemoteLine(second);
    // After its EISET failed, the first unit must not be asked to register anything.
    EXPECT_EQ(Exchanges(first, "EIREG"), 0);
}

}  // namespace
}  // namespace vonnet::radiotest
