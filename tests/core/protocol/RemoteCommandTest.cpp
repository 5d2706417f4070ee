// EISET, EIREG over the optical port and EAPNS with its "still working" polling.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "core/protocol/CmdEAPNS.h"
#include "core/protocol/CmdEIREG.h"
#include "core/protocol/CmdEISET.h"

namespace vonnet {
namespace {

using cmdtest::Reply;
using cmdtest::SentRequest;
using cmdtest::Status;

// Pins the whole frame. After 54 32 comes the payload length, low byte first: 39 00 is 57, counted
// from the command name to the last value. Each entry is key, equals sign, two length bytes and
// value, in key order. The last two bytes are the sum of the payload bytes, low byte first: 2740 =
// 0x0AB4, written B4 0A.
TEST(RemoteRegistration, FrameByteForByteWithBandFirst) {
    CmdEIREG cmd(0x00A01234u);
    cmd.band = 3;
    ASSERT_EQ(cmd.SetID(Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}), 0);
    ASSERT_EQ(cmd.SetNAME("ｱ"), 0);
    ASSERT_EQ(cmd.SetNUM(12), 0);
    ASSERT_EQ(cmd.SetCH(25), 0);
    Bytes frame;
    ASSERT_EQ(cmd.BuildRequest(3, frame), 0);
    // BAND, CH, ID, NAME (one half-width katakana byte B1 and seven zeros), NUM.
    const Bytes expected{0x54, 0x32, 0x39, 0x00, 0x45, 0x49, 0x52, 0x45, 0x47, 0x3A, 0x42,
                         0x41, 0x4E, 0x44, 0x3D, 0x01, 0x00, 0x33, 0x43, 0x48, 0x3D, 0x02,
                         0x00, 0x32, 0x35, 0x49, 0x44, 0x3D, 0x08, 0x00, 0x00, 0x11, 0x22,
                         0x33, 0x44, 0x55, 0x66, 0x77, 0x4E, 0x41, 0x4D, 0x45, 0x3D, 0x08,
                         0x00, 0xB1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4E, 0x55,
                         0x4D, 0x3D, 0x02, 0x00, 0x31, 0x32, 0xB4, 0x0A};
    EXPECT_EQ(frame, expected);
    // The serial number stays in the command to address the unit and is not among the entries
    // sent.
    EXPECT_EQ(cmd.target, 0x00A01234u);
}

// The entry is written from the member when the request is built, so a later change of band
// replaces the old value in the next frame. A command whose band was not set sends 0.
TEST(RemoteRegistration, BandIsAlwaysSentAndFollowsTheMember) {
    CmdEIREG cmd(1);
    Bytes frame;
    ASSERT_EQ(cmd.BuildRequest(3, frame), 0);
    EXPECT_EQ(cmdtest::Decode(frame).entries, (ParamMap{{"BAND", "0"}}));

    cmd.band = 7;
    ASSERT_EQ(cmd.BuildRequest(7, frame), 0);
    EXPECT_EQ(cmdtest::Decode(frame).entries, (ParamMap{{"BAND", "7"}}));
}

TEST(RemoteRegistration, AnEmptyNameIsEightZeroBytes) {
    CmdEIREG cmd(1);
    ASSERT_EQ(cmd.SetNAME(""), 0);
    Bytes frame;
    ASSERT_EQ(cmd.BuildRequest(3, frame), 0);
    // The length is part of the comparison: eight zero bytes are sent, not an empty value.
    EXPECT_EQ(cmdtest::Decode(frame).entries.at("NAME"), std::string(8, '\0'));
}

TEST(RemoteRead, DataOfTheReplyAfterASuccessfulExchange) {
    CmdEISET cmd(0x00A01234u);
    ASSERT_EQ(cmd.SetACT(1), 0);
    EXPECT_TRUE(cmd.GetDATA().empty());

    std::string block(64, '\0');
    // Values spread among zero bytes reveal a block that is cut at its first zero or shifted, and
    // FA checks a byte above 7F.
    block[44] = '\x01';
    block[52] = 'A';
    block[60] = '\xFA';
    const auto run = cmdtest::Drive(cmd, [&block](const SentRequest& sent, std::size_t) {
        EXPECT_EQ(sent.entries, (ParamMap{{"ACT", "1"}}));
        return Reply("EISET", Status(5, 0), {{"DATA", block}});
    });
    ASSERT_EQ(run.failedAt, 0);
    // The result code is status * 10000 + detail, here 5 * 10000 + 0.
    EXPECT_EQ(cmd.resultCode(), 50000);
    EXPECT_EQ(cmd.GetDATA(), Bytes(block.begin(), block.end()));
}

TEST(ApnSettings, StillWorkingTwiceThenDoneMakesThreeExchanges) {
    CmdEAPNS cmd;
    ASSERT_EQ(cmd.SetAPNAME("apn.example"), 0);
    ASSERT_EQ(cmd.SetAUTH(1), 0);
    // Copied before the run because the final reply replaces request, and the copy is needed to
    // check what was sent.
    const ParamMap settings = cmd.request;

    const auto run = cmdtest::Drive(cmd, [](const SentRequest&, std::size_t n) {
        // n counts exchanges from 0, so exchanges 0 and 1 answer with detail 90 and exchange 2
        // with detail 0.
        return n < 2 ? Reply("EAPNS", Status(3, 90))
                     : Reply("EAPNS", Status(3, 0), {{"APNAME", "apn.example"}});
    });

    ASSERT_EQ(run.failedAt, 0);
    ASSERT_EQ(run.sent.size(), 3u);
    for (const SentRequest& sent : run.sent) {
        EXPECT_EQ(sent.entries, settings);  // the same request every time
    }
    EXPECT_EQ(run.waits, (std::vector<std::uint32_t>{1, 1}));
    EXPECT_EQ(cmd.resultCode(), kApnDone);
    // AUTH is gone: the entries are those of the last reply plus its status, not a merge with the
    // settings.
    EXPECT_EQ(cmd.request, (ParamMap{{"APNAME", "apn.example"}, {"STATUS", "0003:0000"}}));
}

// One status and detail with the results expected from the command's own methods; takesReply tells
// whether the reply's entries replace request.
struct ApnCase {
    int status;
    int detail;
    int check;
    int pollInterval;
    int needsPoll;
    bool takesReply;
};

void PrintTo(const ApnCase& c, std::ostream* os) {
    *os << "status " << c.status << " detail " << c.detail;
}

class ApnStatus : public ::testing::TestWithParam<ApnCase> {};

TEST_P(ApnStatus, OnlyDoneAndStillWorkingAreAccepted) {
    const ApnCase& c = GetParam();
    CmdEAPNS cmd;
    ASSERT_EQ(cmd.SetAPID("user"), 0);
    ASSERT_EQ(cmd.ParseResponse(4, Reply("EAPNS", Status(c.status, c.detail))), 0);
    EXPECT_EQ(cmd.CheckStatus(6), c.check);
    EXPECT_EQ(cmd.GetPollInterval(), c.pollInterval);
    EXPECT_EQ(cmd.NeedsPoll(), c.needsPoll);
    // APID was set by the test and is absent from the reply, so its presence shows that request
    // was left alone. Detail 90 must leave it, as the same settings are sent again.
    EXPECT_EQ(cmd.HasValue("APID"), !c.takesReply);
    for (const int phase : {3, 7, 19}) {
        EXPECT_EQ(cmd.GetTimeout(phase), 60);
    }
}

// A refused answer still reports an interval of 1. It is CheckStatus returning 4 that ends the
// run, as the next test shows, and NeedsPoll gives 0 for it.
INSTANTIATE_TEST_SUITE_P(Cases, ApnStatus,
                         ::testing::Values(ApnCase{3, 0, 0, 0, 0, true},
                                           ApnCase{3, 90, 0, 1, 1, false},
                                           ApnCase{3, 1, 4, 1, 0, false},
                                           ApnCase{2, 0, 4, 1, 0, false},
                                           ApnCase{0, 0, 4, 1, 0, false}));

TEST(ApnSettings, AnswerOtherThanDoneOrWorkingFailsTheFirstExchange) {
    CmdEAPNS cmd;
    const auto run = cmdtest::Drive(
        cmd, [](const SentRequest&, std::size_t) { return Reply("EAPNS", Status(3, 1)); });
    // Phase 6 is the status check and 4 is what it returned; the code is 3 * 10000 + 1.
    EXPECT_EQ(run.failedAt, 6);
    EXPECT_EQ(run.failure, 4);
    EXPECT_EQ(cmd.resultCode(), 30001);
}

}  // namespace
}  // namespace vonnet
