// The PC's own commands run by its executor against the emulated unit: both sides must
// agree on every frame, the polling and the answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UnitTestSupport.h"
#include "core/protocol/CmdDTIM.h"
#include "core/protocol/CmdEAPNS.h"
#include "core/protocol/CmdEIREG.h"
#include "core/protocol/CmdEISET.h"
#include "core/protocol/CmdENCD.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdNETP.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdSUCP.h"
#include "core/protocol/CmdUINF.h"
#include "core/registration/Registration.h"
#include "core/text/Cp932.h"
#include "tests/support/FakeClock.h"

namespace vonnet::emu::test {
namespace {

// Runs real command objects through the real executor, with the emulated unit behind the link and
// a fake clock, so a test can look at the command's result, the frames sent, the sleeps and the
// unit's state afterwards.
class PcSideTest : public ::testing::Test {
  protected:
    explicit PcSideTest(Model model = Model::LX900AW, UnitOptions options = {})
        : unit(model, SerialOf(model), std::move(options)) {}

    // Opening happens here and not in the constructor because ASSERT_EQ returns from the function
    // it is in, which a constructor does not allow. Open gives 0 on success.
    void SetUp() override { ASSERT_EQ(executer.Open(unit.serial()), 0); }

    // Hands the same pointer back so that a test can create, run and inspect a command in one
    // expression. A failure shows in the command's step and resultCode, not in a return value.
    template <typename Command>
    std::shared_ptr<Command> Run(std::shared_ptr<Command> command) {
        executer.Run(command);
        return command;
    }

    // Counts since the fixture was built, not since the last Run, so a test that runs a command
    // twice sees the sum. The command name is stored in each frame under the key ":name".
    std::size_t SentCount(std::string_view name) const {
        std::size_t count = 0;
        for (const ParamMap& frame : link.sent()) {
            count += frame.at(":name") == name ? 1u : 0u;
        }
        return count;
    }

    std::string Dump() const {
        std::ostringstream out;
        unit.Dump(out, true, false);
        return out.str();
    }

    // The order of these members matters: they are built from top to bottom, the link needs the
    // unit, and the executor needs the link and the clock. Destruction runs the other way round.
    EmulatedUnit unit;
    UnitLink link{unit};
    vonnet::test::FakeClock clock;
    CmdExecuter executer{link, clock};
};

TEST_F(PcSideTest, SettersAndUnitAgreeOnAWrite) {
    auto command = std::make_shared<CmdWUINF>();
    ASSERT_EQ(command->SetNAME("親機"), 0);
    ASSERT_EQ(command->SetUNITS(1), 0);
    // A key set to an empty value is still sent and stored; the dump below shows DESC as "" and
    // not as missing.
    ASSERT_EQ(command->SetDESC(""), 0);
    Run(command);
    EXPECT_EQ(command->step, kStepCompleted);
    EXPECT_EQ(command->resultCode(), 20000);
    EXPECT_NE(Dump().find("\"UINF\":{\"DESC\":\"\",\"NAME\":\"親機\",\"UNITS\":\"1\"}"),
              std::string::npos);
}

TEST_F(PcSideTest, AllNetworkKeysAtTheirLimitsAreTaken) {
    auto command = std::make_shared<CmdWNETP>();
    ASSERT_EQ(command->SetIP("255.255.255.255"), 0);
    ASSERT_EQ(command->SetMASK("255.255.255.0"), 0);
    // The gateway may be as short as one character, while the first address uses the full fifteen
    // of a dotted address. Setter and unit must both accept each value.
    ASSERT_EQ(command->SetGW("1"), 0);
    ASSERT_EQ(command->SetDNS1("8.8.8.8"), 0);
    ASSERT_EQ(command->SetDNS2("8.8.4.4"), 0);
    ASSERT_EQ(command->SetDHCP(0), 0);
    ASSERT_EQ(command->SetPW(std::string(64, 'p')), 0);
    EXPECT_EQ(Run(command)->resultCode(), 20000);
}

TEST_F(PcSideTest, WdtimRepeatsWhileTheUnitIsBusy) {
    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"dtim-busy", "2"}), "");
    auto command = std::make_shared<CmdWDTIM>();
    // The command needs this clock to replace the time. The date from the year 2000 set below must
    // not reach the unit, and the dump check at the end looks for the fake clock's time instead.
    command->clock = &clock;
    ASSERT_EQ(command->SetSYNC(2), 0);
    ASSERT_EQ(command->SetDTIME("20000101000000"), 0);  // Prepare fills in the clock
    Run(command);
    EXPECT_EQ(command->step, kStepCompleted);
    EXPECT_EQ(command->resultCode(), 20000);
    // Two busy answers and the accepted one make three frames, with a sleep of 200 after each busy
    // answer and none after the last.
    EXPECT_EQ(SentCount("WDTIM"), 3u);
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{200, 200}));
    EXPECT_NE(Dump().find("\"DTIME\":\"20231114221320\""), std::string::npos) << Dump();
}

TEST_F(PcSideTest, WdtimWithoutPowerGives10003) {
    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"power", "1"}), "");
    auto command = std::make_shared<CmdWDTIM>();
    ASSERT_EQ(command->SetSYNC(0), 0);
    EXPECT_EQ(Run(command)->resultCode(), 10003);
    // A unit without power still answers properly, so the command counts as completed and the
    // problem shows in the result code alone.
    EXPECT_EQ(command->step, kStepCompleted);
}

TEST_F(PcSideTest, RsetfReadsTheWholeAreaInChunks) {
    auto command = std::make_shared<CmdRSETF>();
    command->chunkSize = 2048;
    Run(command);
    EXPECT_EQ(command->resultCode(), 20000);
    // 8192 bytes in chunks of 2048 take four requests.
    EXPECT_EQ(SentCount("RSETF"), 4u);
    const Bytes data = command->GetDATA();
    ASSERT_EQ(data.size(), 8192u);
    RegInfoHeader table;
    ParseRegistration(data, table);
    // A fresh unit already holds a registration table that carries its own serial.
    EXPECT_EQ(GetBaseSerial(table), kAwSerial);
    // SAVE is missing because this unit was not set to need it; the test with needsSave expects
    // the opposite.
    EXPECT_FALSE(command->HasValue("SAVE"));
}

TEST_F(PcSideTest, ProbesTellWhatTheUnitKnows) {
    auto sucp = Run(std::make_shared<CmdRSUCP>());
    EXPECT_EQ(sucp->resultCode(), 20000);
    EXPECT_TRUE(sucp->HasValue("EVT0"));
    EXPECT_TRUE(sucp->HasValue("DRNG"));
    EXPECT_EQ(Run(std::make_shared<CmdRENCD>())->resultCode(), 20000);
}

// Each fault is armed for one reply and used up by the command that follows, so the next part
// starts from a normal unit. The step tells where the executor stopped, and together with the code
// it separates the four failures.
TEST_F(PcSideTest, ReplyFaultsShowAsTheExecutorReportsThem) {
    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"timeout", "1"}), "");
    auto timedOut = Run(std::make_shared<CmdRENCD>());
    EXPECT_EQ(timedOut->step, kPhaseFirstReceive);
    EXPECT_EQ(timedOut->resultCode(), 1028);

    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"checksum", "1"}), "");
    auto spoilt = Run(std::make_shared<CmdRENCD>());
    EXPECT_EQ(spoilt->step, kPhaseFirstDecode);
    // The spoilt frame is dropped before its code is read, so the result stays 0 and only the step
    // reveals the failure.
    EXPECT_EQ(spoilt->resultCode(), 0);

    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"busy", "1"}), "");
    auto busy = Run(std::make_shared<CmdRENCD>());
    EXPECT_EQ(busy->step, kPhaseFirstSend);
    EXPECT_EQ(busy->resultCode(), 1024);

    // The two numbers are the range and the detail: 2 and 5 give 20005.
    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"status", "RENCD", "2", "5"}), "");
    auto refused = Run(std::make_shared<CmdRENCD>());
    EXPECT_EQ(refused->step, kPhaseFirstCheck);
    EXPECT_EQ(refused->resultCode(), 20005);
}

TEST_F(PcSideTest, UnplugAfterEndsTheLink) {
    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"unplug-after", "1"}), "");
    // The first exchange still succeeds; the link goes down after it, so the next command already
    // fails while sending, and opening again fails too.
    EXPECT_EQ(Run(std::make_shared<CmdRENCD>())->resultCode(), 20000);
    auto gone = Run(std::make_shared<CmdRENCD>());
    EXPECT_EQ(gone->step, kPhaseFirstSend);
    EXPECT_EQ(gone->resultCode(), 1025);
    EXPECT_NE(executer.Open(unit.serial()), 0);
}

class PcSideNeedsSaveTest : public PcSideTest {
  protected:
    // Static, because it is called for the base class's constructor argument, before this object's
    // own part exists.
    static UnitOptions Options() {
        UnitOptions options;
        options.needsSave = true;
        return options;
    }
    PcSideNeedsSaveTest() : PcSideTest(Model::LX900AW, Options()) {}
};

// A registration table with two groups, a repeater and remote units, 1000 bytes in all.
Bytes RegistrationBytes(std::uint32_t baseSerial) {
    // The table is one flat run of blocks, each starting with its own length, here 8. The last of
    // these four bytes matches the two groups added below, and the serial follows with its lowest
    // byte first.
    Bytes table{8, 0, 0xFB, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        table.push_back(static_cast<std::uint8_t>(baseSerial >> (8 * i)));
    }
    // The counts must match the blocks added after the group, since order alone ties them to it:
    // the first group is followed by one repeater and three remote units, the second by two remote
    // units.
    const auto group = [&](std::uint8_t remotes, std::uint8_t repeaters, char name) {
        Bytes block(24, 0);
        block[0] = 24;
        block[2] = 0xFC;
        block[3] = repeaters;
        block[4] = remotes;
        block[5] = 7;
        block[6] = 2;
        block[16] = static_cast<std::uint8_t>(name);
        table.insert(table.end(), block.begin(), block.end());
    };
    const auto remote = [&](std::uint8_t number, std::uint32_t serial, std::size_t length) {
        // The filler differs between numbers (3 for number 1, 15 for number 5), so bytes lost or
        // mixed up on the way show in the comparison. The length is stored in one byte, so a block
        // may not exceed 255.
        Bytes block(length, static_cast<std::uint8_t>(number * 3));
        block[0] = static_cast<std::uint8_t>(length);
        block[1] = 0;
        block[2] = 0xF9;
        block[3] = number;
        for (std::size_t i = 0; i < 4; ++i) {
            block[6 + i] = static_cast<std::uint8_t>(serial >> (8 * i));
        }
        table.insert(table.end(), block.begin(), block.end());
    };
    group(3, 1, 'A');
    Bytes repeater{10, 0, 0xFD, 1, 0, 0, 5, 0, 0xBA, 0};
    table.insert(table.end(), repeater.begin(), repeater.end());
    remote(1, (92u << 17) | 1, 200);
    remote(2, (93u << 17) | 2, 200);
    remote(3, (96u << 17) | 3, 200);
    group(2, 0, 'B');
    remote(1, (99u << 17) | 4, 150);
    // The subtraction leaves 184 bytes, which brings the table to exactly 1000.
    remote(5, (94u << 17) | 5, 1000 - 8 - 24 - 10 - 600 - 24 - 150);
    return table;
}

TEST_F(PcSideNeedsSaveTest, WsetfIsRefusedWith20006ThenWrittenWithSave) {
    const Bytes table = RegistrationBytes(unit.serial());
    ASSERT_EQ(table.size(), 1000u);
    auto write = std::make_shared<CmdWSETF>();
    // 1000 bytes split into 512 and 488, so a full write takes two data chunks.
    write->chunkSize = 512;
    write->data = table;
    Run(write);
    EXPECT_EQ(write->resultCode(), 20006);

    // The same command object runs again with its data unchanged; withSave adds the SAVE frames
    // before and after the chunks.
    write->withSave = true;
    Run(write);
    EXPECT_EQ(write->step, kStepCompleted);
    EXPECT_EQ(write->resultCode(), 20000);
    EXPECT_EQ(SentCount("WSETF"), 5u);  // the refused chunk, SAVE 0, two chunks, SAVE 1000

    auto read = std::make_shared<CmdRSETF>();
    read->chunkSize = 2048;
    Run(read);
    ASSERT_EQ(read->resultCode(), 20000);
    EXPECT_TRUE(read->HasValue("SAVE"));
    const Bytes area = read->GetDATA();
    ASSERT_EQ(area.size(), 8192u);
    // Reading returns the full area, so just the first 1000 bytes are compared with the table.
    EXPECT_EQ(Bytes(area.begin(), area.begin() + 1000), table);

    RegInfoHeader parsed;
    ParseRegistration(area, parsed);
    ASSERT_EQ(parsed.groups().size(), 2u);
    EXPECT_EQ(parsed.groups()[0].remotes().size(), 3u);
    EXPECT_EQ(parsed.groups()[0].repeaters().size(), 1u);
    EXPECT_EQ(parsed.groups()[1].remotes().size(), 2u);
    Bytes again;
    SerializeRegistration(parsed, again);
    // Parsing and writing back must reproduce the table byte for byte, including the filler in the
    // remote units' blocks.
    EXPECT_EQ(again, table);
    EXPECT_NE(
        Dump().find("\"remotes\":[{\"number\":\"1\",\"serial\":\"00B80001\",\"model\":\"LX-911\"}"),
        std::string::npos);
}

class PcSideMobileTest : public PcSideTest {
  protected:
    PcSideMobileTest() : PcSideTest(Model::LX900MBS, {}) {}
};

TEST_F(PcSideMobileTest, EapnsPollsUntilTheUnitIsDone) {
    auto command = std::make_shared<CmdEAPNS>();
    ASSERT_EQ(command->SetAPNAME("internet"), 0);
    ASSERT_EQ(command->SetAPPW("secret"), 0);
    ASSERT_EQ(command->SetAUTH(2), 0);
    Run(command);
    EXPECT_EQ(command->step, kStepCompleted);
    EXPECT_EQ(command->resultCode(), kApnDone);
    // The default of two working answers plus the final one gives three frames and two sleeps. The
    // dump hides the password behind asterisks but shows the other values.
    EXPECT_EQ(SentCount("EAPNS"), 3u);
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{1, 1}));
    EXPECT_NE(
        Dump().find("\"APNS\":{\"APNAME\":\"internet\",\"APPW\":\"********\",\"AUTH\":\"2\"}"),
        std::string::npos);
}

TEST_F(PcSideMobileTest, RencdIsRefusedSoTheCopyLeavesTheEncodingsOut) {
    EXPECT_EQ(Run(std::make_shared<CmdRENCD>())->resultCode(), 20001);
}

class PcSideRemoteTest : public PcSideTest {
  protected:
    static UnitOptions Options() {
        UnitOptions options;
        const std::vector<std::string> args{"--remote",
                                            "LX-936,serial=C40042,name=ﾃｽﾄ1,number=200"};
        // EXPECT and not ASSERT, because this function returns a value and ASSERT would need a
        // plain return.
        EXPECT_EQ(ParseUnitOptions(args, options), "");
        return options;
    }
    PcSideRemoteTest() : PcSideTest(Model::LX900NW, Options()) {}
};

// The remote channel change: read the block, send identity, name and number back with the
// new channel.
TEST_F(PcSideRemoteTest, RemoteChannelChangeRoundTrip) {
    auto read = std::make_shared<CmdEISET>(unit.serial());
    ASSERT_EQ(read->SetACT(1), 0);
    Run(read);
    ASSERT_EQ(read->resultCode(), 50000);
    const Bytes data = read->GetDATA();
    // The offsets used below reach byte 60, so a shorter block has to end the test here.
    ASSERT_GE(data.size(), 61u);

    auto write = std::make_shared<CmdEIREG>(unit.serial());
    // The identity goes back exactly as read, since the unit refuses a registration for any other.
    ASSERT_EQ(write->SetID(ByteView(data).subspan(44, 8)), 0);
    const auto nameBytes = ByteView(data).subspan(52, 8);
    std::string name(nameBytes.begin(), nameBytes.end());
    // Cuts the zero padding off: the name has four half-width characters of one byte each,
    // followed by four zeros. SetNAME wants plain UTF-8 text, hence the conversion after it.
    name.resize(name.find('\0'));
    ASSERT_EQ(write->SetNAME(FromCp932(name)), 0);
    ASSERT_EQ(write->SetNUM(data[60]), 0);
    ASSERT_EQ(write->SetCH(21), 0);
    Run(write);
    EXPECT_EQ(write->resultCode(), 50000);
    // No band was set on the command, yet the unit refuses an EIREG without BAND, so the command
    // has to send 0 by itself. Name and number must come through unchanged beside the new channel
    // 21.
    EXPECT_NE(Dump().find("\"name\":\"ﾃｽﾄ1\",\"number\":200,\"channel\":21,\"band\":0,"
                          "\"registrations\":1"),
              std::string::npos)
        << Dump();
}

}  // namespace
}  // namespace vonnet::emu::test
