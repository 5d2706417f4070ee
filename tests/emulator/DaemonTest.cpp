// The daemon in-process: plugging units, listing them by family, and the program's
// executor running commands through the library's calls against them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "EmulatorTestSupport.h"
#include "InProcessDaemon.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdUINF.h"
#include "emulator/client/ControlClient.h"
#include "emulator/client/EmulatorCommLibrary.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu {
namespace {

using wire::OutcomeStatus;

// Two rounds over this list give the 12 units of the serial test. LX900DC must stay in it exactly
// once, because the listing test expects one unit in that family and five in the other.
constexpr Model kAllModels[] = {Model::LX900NW,  Model::LX900AW, Model::LX900DC,
                                Model::LX900MBS, Model::LX900C,  Model::LX900GSM};

// gtest builds a new fixture object for every test, so each one starts with its own daemon and no
// units plugged. The control client changes and inspects the daemon's state, while the library
// reaches the same daemon the way the program does.
class DaemonTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a daemon that
    // did not start.
    void SetUp() override { ASSERT_TRUE(daemon_.started()) << daemon_.error(); }

    // Without a serial the daemon picks one. ASSERT_* needs a void function, so a refusal is
    // recorded by EXPECT and the test runs on with whatever plugged holds, 0 if it was never set.
    std::uint32_t Plug(Model model, std::optional<std::uint32_t> serial = std::nullopt,
                       const std::vector<std::string>& options = {}) {
        std::uint32_t plugged = 0;
        const ControlOutcome outcome = control_.Plug(ModelName(model), serial, options, plugged);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        return plugged;
    }

    std::string Dump(std::uint32_t serial) {
        std::string text;
        const ControlOutcome outcome = control_.Dump(serial, false, false, text);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        return text;
    }

    // Must stay the first member: the initializers below ask it for the socket path, and as
    // members are destroyed in reverse order, both clients go before the daemon does.
    test::InProcessDaemon daemon_;
    ControlClient control_{daemon_.socketPath()};
    EmulatorCommLibrary library_{[path = daemon_.socketPath()] { return path; }};
};

// Checks how a serial is laid out: bits 17 to 23 carry the model's device type, the 17 bits below
// tell units apart, and the top byte is zero. For 0x009C0001 that gives type 0x4E and low bits 1.
TEST_F(DaemonTest, PlugGivesSerialsOfTheModelsDeviceTypeWithDistinctLowBits) {
    std::set<std::uint32_t> lowBits;
    std::vector<std::uint32_t> serials;
    for (int round = 0; round < 2; ++round) {
        for (const Model model : kAllModels) {
            const std::uint32_t serial = Plug(model);
            EXPECT_EQ((serial >> 17) & 0x7F, ModelDeviceType(model)) << ModelName(model);
            EXPECT_EQ(serial >> 24, 0u);
            EXPECT_NE(serial & 0x1FFFF, 0u);
            lowBits.insert(serial & 0x1FFFF);
            serials.push_back(serial);
        }
    }
    // A set drops duplicates, so 12 entries mean that no low bits were repeated, not even between
    // models whose device types differ.
    EXPECT_EQ(lowBits.size(), 12u);

    std::vector<wire::UnitEntry> units;
    ASSERT_TRUE(control_.List(units).ok());
    ASSERT_EQ(units.size(), 12u);
    // The listing comes in ascending order of serial, whatever the order of plugging, so the
    // expected serials are sorted before comparing by index.
    std::sort(serials.begin(), serials.end());
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i].serial, serials[i]);
        EXPECT_FALSE(units[i].linkOpen);
    }
    // Only the common start of the names is compared, since which model has the lowest serial
    // depends on the device types.
    EXPECT_EQ(units.front().model.substr(0, 6), "LX-900");
}

TEST_F(DaemonTest, AUnitPluggedAfterAnotherWasPulledGetsANewSerial) {
    const std::uint32_t first = Plug(Model::LX900NW);
    ASSERT_TRUE(control_.Unplug(first).ok());
    const std::uint32_t second = Plug(Model::LX900NW);
    EXPECT_NE(second, first);
    // A program still holding the first unit's number reaches nothing.
    EXPECT_EQ(library_.OpenUSBComm(first), kCommUsbOpenError);
}

TEST_F(DaemonTest, PlugRefusesATakenSerialAnUnknownModelAndBadOptions) {
    EXPECT_EQ(Plug(Model::LX900NW, 0x009C0001), 0x009C0001u);
    std::uint32_t plugged = 0;
    // The clash is on the serial alone: another model does not make it free. This is kFailed, as
    // it depends on what is plugged, while the requests below are wrong in themselves and give
    // kUsage.
    ControlOutcome outcome = control_.Plug("LX-900AW", 0x009C0001, {}, plugged);
    EXPECT_EQ(outcome.status, OutcomeStatus::kFailed);
    EXPECT_EQ(outcome.error, "a unit with serial 009C0001 is already plugged");

    outcome = control_.Plug("LX-901", std::nullopt, {}, plugged);
    EXPECT_EQ(outcome.status, OutcomeStatus::kUsage);
    EXPECT_EQ(outcome.error,
              "unknown model 'LX-901'; one of LX-900NW, LX-900AW, LX-900DC, LX-900MBS, "
              "LX-900C, LX-900GSM");

    // Zero is not taken as "choose one for me"; only an absent serial means that.
    outcome = control_.Plug("LX-900NW", 0u, {}, plugged);
    EXPECT_EQ(outcome.status, OutcomeStatus::kUsage);
    EXPECT_EQ(outcome.error, "serial 00000000 names no unit");

    outcome = control_.Plug("LX-900NW", std::nullopt, {"--no-such-option"}, plugged);
    EXPECT_EQ(outcome.status, OutcomeStatus::kUsage);
    EXPECT_FALSE(outcome.error.empty());

    // None of the four refusals may leave a trace: the unit plugged first is still there alone,
    // with its own model and its link closed.
    std::vector<wire::UnitEntry> units;
    ASSERT_TRUE(control_.List(units).ok());
    EXPECT_EQ(units, (std::vector<wire::UnitEntry>{{0x009C0001, "LX-900NW", false}}));
}

// The loop follows wire::kMaxUnits, but the refusal text and the listing below spell out 256, so a
// change of the limit has to reach them too.
TEST_F(DaemonTest, HoldsAtMost256Units) {
    for (std::size_t i = 0; i < wire::kMaxUnits; ++i) {
        ASSERT_NE(Plug(Model::LX900C), 0u) << i;
    }
    std::uint32_t plugged = 0;
    const ControlOutcome outcome = control_.Plug("LX-900C", std::nullopt, {}, plugged);
    EXPECT_EQ(outcome.status, OutcomeStatus::kFailed);
    EXPECT_EQ(outcome.error, "the daemon holds 256 units already; unplug one first");
    // A listing can hand all of them back.
    std::vector<std::uint32_t> serials(256);
    EXPECT_EQ(library_.GetSerial(serials, kSelectorLX900), 256);
}

TEST_F(DaemonTest, ListingFollowsEachModelsSelector) {
    std::vector<std::uint32_t> others;
    std::uint32_t dc = 0;
    for (const Model model : kAllModels) {
        const std::uint32_t serial = Plug(model);
        if (model == Model::LX900DC) {
            dc = serial;
        } else {
            others.push_back(serial);
        }
    }
    std::sort(others.begin(), others.end());

    // The array is larger than either family and starts with a filler value, so the five serials
    // compared below must have been written by the call.
    std::vector<std::uint32_t> serials(256, 0xEEEEEEEE);
    EXPECT_EQ(library_.GetConnectNum(kSelectorLX900), 5);
    // GetSerial returns how many serials it wrote, again in ascending order, hence the sorted
    // expectation.
    ASSERT_EQ(library_.GetSerial(serials, kSelectorLX900), 5);
    EXPECT_EQ(std::vector<std::uint32_t>(serials.begin(), serials.begin() + 5), others);

    EXPECT_EQ(library_.GetConnectNum(kSelectorLX900DC), 1);
    ASSERT_EQ(library_.GetSerial(serials, kSelectorLX900DC), 1);
    EXPECT_EQ(serials[0], dc);

    // Selector and flag must both match; anything else names no family.
    EXPECT_EQ(library_.GetConnectNum({0xDC01, 0}), 0);
    EXPECT_EQ(library_.GetConnectNum({0x500, 1}), 0);
    EXPECT_EQ(library_.GetConnectNum({0x501, 0}), 0);

    // A smaller array gets only what it holds, nothing beyond.
    std::vector<std::uint32_t> two(3, 0xEEEEEEEE);
    // The vector has three elements but the span shows only two. With five units to list, the
    // result is 2, the two lowest serials are written, and the third element keeps its filler.
    EXPECT_EQ(library_.GetSerial(std::span(two).first(2), kSelectorLX900), 2);
    EXPECT_EQ(two[0], others[0]);
    EXPECT_EQ(two[1], others[1]);
    EXPECT_EQ(two[2], 0xEEEEEEEEu);
}

// Does without the fixture, which would start a daemon; the socket path lies in a scratch folder
// where nothing listens. The library reports this through each call's usual results: no units when
// listing, an open error, a send error or a receive timeout. Only the control client puts the
// reason into words.
TEST(DaemonAbsentTest, LibraryAnswersAsWithTheCablePulled) {
    test::ScratchFolder folder;
    EmulatorCommLibrary library([path = folder.path() + "/socket"] { return path; });
    std::vector<std::uint32_t> serials(256);
    EXPECT_EQ(library.GetConnectNum(kSelectorLX900), 0);
    EXPECT_EQ(library.GetSerial(serials, kSelectorLX900DC), 0);
    EXPECT_EQ(library.OpenUSBComm(0x009C0001), kCommUsbOpenError);
    EXPECT_EQ(library.ClearCommBuf(0x009C0001, 1), kCommUsbOpenError);
    EXPECT_EQ(library.SendComm(0x009C0001, test::WuinfFrame("X")), kCommSendError);
    Bytes buffer(65536);
    EXPECT_EQ(library.RecvComm(0x009C0001, buffer, 5), kCommReceiveTimeout);
    EXPECT_EQ(library.CloseComm(0x009C0001), kCommUsbOpenError);

    ControlClient control(folder.path() + "/socket");
    std::vector<wire::UnitEntry> units;
    const ControlOutcome outcome = control.List(units);
    EXPECT_EQ(outcome.status, OutcomeStatus::kFailed);
    EXPECT_EQ(outcome.error, "no emulator daemon is listening at " + folder.path() +
                                 "/socket (start one with 'vonnet-emu serve')");
}

TEST_F(DaemonTest, ExecutorWritesAndReadsAUnitThroughTheDaemon) {
    const std::uint32_t serial = Plug(Model::LX900AW);
    CmdExecuter executer(library_);
    ASSERT_EQ(executer.Open(serial), 0);
    std::vector<wire::UnitEntry> units;
    ASSERT_TRUE(control_.List(units).ok());
    ASSERT_EQ(units.size(), 1u);
    // The link was opened through the library but is seen here through the control client, which
    // shows that the daemon itself keeps this state.
    EXPECT_TRUE(units[0].linkOpen);

    auto name = std::make_shared<CmdWUINF>();
    ASSERT_EQ(name->SetNAME("DAEMON-1"), 0);
    executer.Run(name);
    EXPECT_EQ(name->step, kStepCompleted);
    EXPECT_EQ(name->resultCode(), 20000);
    // The dump shows that the name reached the unit, which a good result code alone would not
    // prove.
    EXPECT_NE(Dump(serial).find("NAME = DAEMON-1"), std::string::npos) << Dump(serial);

    auto write = std::make_shared<CmdWSETF>();
    // 5000 bytes are no whole multiple of this size: two chunks make 4096 and leave 904 over.
    write->chunkSize = 2048;
    for (std::size_t i = 0; i < 5000; ++i) {
        // The cast wraps at 256, so index 36 gives 253 and index 37 gives 4. Neighbouring bytes
        // always differ, which makes data shifted by one position show up.
        write->data.push_back(static_cast<std::uint8_t>(i * 7 + 1));
    }
    executer.Run(write);
    EXPECT_EQ(write->step, kStepCompleted);
    EXPECT_EQ(write->resultCode(), 20000);

    auto read = std::make_shared<CmdRSETF>();
    executer.Run(read);
    EXPECT_EQ(read->step, kStepCompleted);
    EXPECT_EQ(read->resultCode(), 20000);
    const Bytes area = read->GetDATA();
    // Has to come before the comparison, because std::equal reads 5000 bytes from area without
    // knowing where it ends. Whatever follows those bytes is not compared.
    ASSERT_EQ(area.size(), kSettingsAreaReadBytes);
    EXPECT_TRUE(std::equal(write->data.begin(), write->data.end(), area.begin()));
}

}  // namespace
}  // namespace vonnet::emu
