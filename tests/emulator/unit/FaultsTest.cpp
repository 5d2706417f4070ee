// Every fault kind, its count, and the errors of its words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "core/protocol/Frame.h"
#include "emulator/unit/FaultPlan.h"

namespace vonnet::emu::test {
namespace {

class FaultTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(unit.Open(), 0); }

    // An empty text from SetFault means the words were accepted. The ASSERT returns from this
    // helper only, so the calling test goes on after a failure. args may not be empty, since the
    // message reads args[0].
    void Fault(std::vector<std::string> args) { ASSERT_EQ(unit.SetFault(args), "") << args[0]; }

    // Returns the whole JSON dump with secrets masked, not just a name. The tests search it for
    // stored values, exchange counts and the list of faults.
    std::string UnitName() {
        std::ostringstream dump;
        unit.Dump(dump, true, false);
        return dump.str();
    }

    EmulatedUnit unit{Model::LX900AW, kAwSerial, {}};
    const Bytes request = EncodeFrame("WUINF", {{"NAME", "unit"}});
};

TEST_F(FaultTest, TimeoutFailsTheNextReceivesAndLosesTheirReplies) {
    Fault({"timeout", "2"});
    Bytes reply;
    for (int i = 0; i < 2; ++i) {
        // Sending still works under this fault. Each failed Receive uses up one of the two counts
        // and loses the reply that was waiting.
        EXPECT_EQ(unit.Send(request), 0);
        EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);
    }
    // The count is used up by now and nothing new was sent, so a reply the unit had merely held
    // back would turn up here.
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout) << "the lost reply does not come late";
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "unit"}}).code(), 20000);
}

TEST_F(FaultTest, BusyFailsTheNextSendsWithoutTakingTheFrame) {
    Fault({"busy", "1"});
    EXPECT_EQ(unit.Send(EncodeFrame("WUINF", {{"NAME", "lost"}})), kCommBusy);
    Bytes reply;
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);
    // This request writes DESC and leaves NAME alone. Had the busy frame been stored after all,
    // "lost" would still be in the dump below.
    EXPECT_EQ(Exchange(unit, "WUINF", {{"DESC", "taken"}}).code(), 20000);
    EXPECT_EQ(UnitName().find("lost"), std::string::npos);
    EXPECT_NE(UnitName().find("\"WUINF\":1"), std::string::npos) << "the busy frame is no exchange";
}

TEST_F(FaultTest, ChecksumSpoilsTheNextReplies) {
    Fault({"checksum", "1"});
    ASSERT_EQ(unit.Send(request), 0);
    Bytes reply;
    ASSERT_GT(unit.Receive(reply), 0);
    Bytes payload;
    // Receive reports success with a positive length; the damage shows only when the frame is
    // checked.
    EXPECT_EQ(ExtractPayload(reply, payload), kFrameChecksum16);
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "unit"}}).code(), 20000);
}

TEST_F(FaultTest, TruncateCutsTheNextRepliesToHalf) {
    Fault({"truncate", "2"});
    const std::size_t whole = EncodeFrame("WUINF", {{"STATUS", "0002:0000"}}).size();
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(unit.Send(request), 0);
        Bytes reply;
        const std::int32_t length = unit.Receive(reply);
        // The division rounds down, and the returned length has to agree with the size of the
        // buffer.
        EXPECT_EQ(length, static_cast<std::int32_t>(whole / 2));
        EXPECT_EQ(reply.size(), whole / 2);
        Bytes payload;
        EXPECT_EQ(ExtractPayload(reply, payload), kFrameTruncatedPayload);
    }
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "unit"}}).code(), 20000);
}

TEST_F(FaultTest, StatusAnswersTheCommandInsteadOfHandlingIt) {
    // The words are the command, the two halves of the status and the count. 2 and 5 are answered
    // as 2 * 10000 + 5 = 20005.
    Fault({"status", "WUINF", "2", "5", "1"});
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "first"}}).code(), 20005);
    // The faulted request was answered without being carried out, so its name may not be stored.
    EXPECT_EQ(UnitName().find("first"), std::string::npos);
    EXPECT_EQ(Exchange(unit, "WDTIM", {{"SYNC", "0"}}).code(), 20000) << "other commands unharmed";
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "second"}}).code(), 20000);
}

TEST_F(FaultTest, StatusWithoutCountStaysUntilCleared) {
    Fault({"status", "RENCD", "9", "9999"});
    // Without a count the fault does not wear off. 9 and 9999 give 99999.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Exchange(unit, "RENCD").code(), 99999);
    }
    Fault({"status", "RENCD", "2", "1", "1"});  // replaces the earlier one
    EXPECT_EQ(Exchange(unit, "RENCD").code(), 20001);
    // A normal answer after one 20001 proves that the unlimited fault is gone and not waiting
    // underneath the new one.
    EXPECT_EQ(Exchange(unit, "RENCD").code(), 20000);
    Fault({"status", "RENCD", "2", "1"});
    Fault({"clear"});
    EXPECT_EQ(Exchange(unit, "RENCD").code(), 20000);
}

TEST_F(FaultTest, DtimBusyThenDone) {
    Fault({"dtim-busy", "2"});
    EXPECT_EQ(Exchange(unit, "WDTIM", {{"SYNC", "2"}}).code(), 30090);
    // This exchange must not use up the count either: WDTIM still gets its second 30090 on the
    // next line.
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "x"}}).code(), 20000) << "only WDTIM is busy";
    EXPECT_EQ(Exchange(unit, "WDTIM", {{"SYNC", "2"}}).code(), 30090);
    EXPECT_EQ(Exchange(unit, "WDTIM", {{"SYNC", "2"}}).code(), 20000);
}

TEST_F(FaultTest, PowerAnswersWdtimWithTheSupplyCode) {
    Fault({"power", "1"});
    EXPECT_EQ(Exchange(unit, "WDTIM", {{"ZONE", "Tokyo"}}).code(), 10003);
    // The refused WDTIM may not store its zone. The same request is repeated below and then
    // accepted.
    EXPECT_EQ(UnitName().find("Tokyo"), std::string::npos);
    EXPECT_EQ(Exchange(unit, "WDTIM", {{"ZONE", "Tokyo"}}).code(), 20000);
}

TEST_F(FaultTest, UnplugAfterAnswersNMoreExchangesThenTheUnitIsGone) {
    Fault({"unplug-after", "2"});
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "a"}}).code(), 20000);
    EXPECT_FALSE(unit.Gone());
    // The last counted exchange still gets its reply; the unit is gone only once it is complete.
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "b"}}).code(), 20000);
    EXPECT_TRUE(unit.Gone());
    // The link was open when the unit went, so Send reports a send error, while opening anew
    // reports that the device cannot be opened.
    EXPECT_EQ(unit.Send(request), kCommSendError);
    Bytes reply;
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);
    EXPECT_EQ(unit.Open(), kCommUsbOpenError);
}

TEST_F(FaultTest, UnplugAfterZeroIsAtOnce) {
    Fault({"unplug-after", "0"});
    // No exchange is needed: with 0 the unit is gone as soon as the fault is set, although SetUp
    // had opened the link.
    EXPECT_TRUE(unit.Gone());
    EXPECT_EQ(unit.Send(request), kCommSendError);
    EXPECT_EQ(unit.Open(), kCommUsbOpenError);
}

TEST_F(FaultTest, DelayIsToldToTheDaemon) {
    EXPECT_EQ(unit.ReplyDelayMilliseconds(), 0u);
    Fault({"delay", "250"});
    // The delay is not used up by replies, unlike the counted faults, and stays until it is set to
    // 0 or cleared. The test checks the number the unit reports and measures no time.
    EXPECT_EQ(unit.ReplyDelayMilliseconds(), 250u);
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "x"}}).code(), 20000);
    EXPECT_EQ(unit.ReplyDelayMilliseconds(), 250u) << "every reply is delayed";
    Fault({"delay", "0"});
    EXPECT_EQ(unit.ReplyDelayMilliseconds(), 0u);
}

TEST_F(FaultTest, ClearRemovesEveryFault) {
    Fault({"timeout", "5"});
    Fault({"busy", "5"});
    Fault({"checksum", "5"});
    Fault({"truncate", "5"});
    Fault({"status", "WUINF", "2", "7"});
    Fault({"dtim-busy", "5"});
    Fault({"power", "5"});
    Fault({"unplug-after", "5"});
    Fault({"delay", "100"});
    Fault({"corrupt-store", "WUINF"});
    EXPECT_NE(UnitName().find("\"faults\":[\"timeout 5\""), std::string::npos) << UnitName();
    Fault({"clear"});
    EXPECT_NE(UnitName().find("\"faults\":[]"), std::string::npos);
    EXPECT_EQ(unit.ReplyDelayMilliseconds(), 0u);
    EXPECT_EQ(Exchange(unit, "WUINF", {{"NAME", "x"}}).code(), 20000);
    EXPECT_NE(UnitName().find("\"UINF\":{\"NAME\":\"x\"}"), std::string::npos) << "kept as sent";
    EXPECT_EQ(Exchange(unit, "WDTIM", {{"SYNC", "1"}}).code(), 20000);
    for (int i = 0; i < 6; ++i) {
        Exchange(unit, "RENCD");
    }
    EXPECT_FALSE(unit.Gone());
}

// One row is a list of fault words and the start of the error they must bring.
struct BadFault {
    std::vector<std::string> args;
    const char* error;  // how the error text begins
};

TEST(FaultWordsTest, BadWordsAreRefusedWithTheirUsage) {
    // The numbers lie just outside the limits: 1000001 for a count, 600001 for the delay and 10000
    // for a status half. A count of 0 is refused for timeout and status, though unplug-after and
    // delay accept it.
    const BadFault cases[] = {
        {{}, "a fault KIND is needed"},
        {{"flood", "1"}, "unknown fault 'flood'"},
        {{"timeout"}, "usage: timeout N (N from 1 to 1000000)"},
        {{"timeout", "0"}, "usage: timeout N"},
        {{"timeout", "-1"}, "usage: timeout N"},
        {{"busy", "two"}, "usage: busy N"},
        {{"checksum", "1", "2"}, "usage: checksum N"},
        {{"truncate", "1000001"}, "usage: truncate N"},
        {{"dtim-busy", ""}, "usage: dtim-busy N"},
        {{"power"}, "usage: power N"},
        {{"unplug-after", "x"}, "usage: unplug-after N (N from 0 to 1000000)"},
        {{"delay", "600001"}, "usage: delay MS (MS from 0 to 600000)"},
        {{"status", "WUINF", "2"}, "usage: status CMD S D [N]"},
        {{"status", "WFOO", "2", "0"}, "unknown command 'WFOO'"},
        {{"status", "WUINF", "10000", "0"}, "usage: status CMD S D [N]"},
        {{"status", "WUINF", "2", "0", "0"}, "usage: status CMD S D [N]"},
        {{"clear", "all"}, "usage: clear"},
    };
    for (const BadFault& c : cases) {
        // A new unit for each row keeps a fault set by mistake from showing up in the next row's
        // dump.
        EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
        const std::string error = unit.SetFault(c.args);
        // Only the beginning is compared, so a row may give just the first words of the usage
        // text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        std::ostringstream dump;
        unit.Dump(dump, true, false);
        EXPECT_NE(dump.str().find("\"faults\":[]"), std::string::npos) << "nothing was set";
    }
}

TEST(FaultWordsTest, HelpNamesEveryKind) {
    const std::string help = FaultHelp();
    for (const char* kind :
         {"timeout N", "busy N", "checksum N", "truncate N", "status CMD S D [N]", "dtim-busy N",
          "power N", "unplug-after N", "delay MS", "corrupt-store CMD", "clear"}) {
        EXPECT_NE(help.find(kind), std::string::npos) << kind;
    }
}

}  // namespace
}  // namespace vonnet::emu::test
