// The catalogue's commands run end to end by the executor over the fake USB library: the
// frames the unit receives, the waits between them and the outcome left in the command.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "core/protocol/CmdDTIM.h"
#include "core/protocol/CmdEAPNS.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdUINF.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet {
namespace {

using test::ReplyFrame;

// Runs catalogue commands through CmdExecuter::Run and compares what the fake library received
// with what the command holds afterwards. A test first queues the unit's replies in the order they
// will be read, calls Run once, then inspects frames, time-outs and sleeps. The fixture has
// already added and opened the unit, since a run without an open link stops at its first send. One
// fake clock serves the executor and, where a test assigns it, the command.
constexpr std::uint32_t kUnit = 0x00A01234u;

class CommandRun : public ::testing::Test {
  protected:
    void SetUp() override {
        library.AddUnit(kSelectorLX900, kUnit);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // closed link.
        ASSERT_EQ(executer.Open(kUnit), 0);
    }

    // Decode also records a test failure for a malformed frame, so each sent frame is checked for
    // form as well as content.
    std::vector<ParamMap> SentEntries() const {
        std::vector<ParamMap> entries;
        for (const Bytes& frame : library.SentFrames()) {
            entries.push_back(cmdtest::Decode(frame).entries);
        }
        return entries;
    }

    std::vector<std::int32_t> ReceiveTimeouts() const {
        std::vector<std::int32_t> timeouts;
        for (const test::CommCallRecord& call : library.Calls()) {
            // The argument field means something different for other calls, such as the buffer
            // number of ClearCommBuf, so only receives are collected.
            if (call.call == test::CommCall::RecvComm) {
                timeouts.push_back(call.argument);
            }
        }
        return timeouts;
    }

    test::FakeCommLibrary library;
    test::FakeClock clock{0, 1709251199};  // 2024-02-29 23:59:59 UTC
    // Built from library and clock, so it must stay declared after them: members are constructed
    // in this order and destroyed in reverse.
    CmdExecuter executer{library, clock};
};

TEST_F(CommandRun, WuinfFrameGoesOutAsBuiltAndARefusalStopsAtPhase6) {
    auto cmd = std::make_shared<CmdWUINF>();
    ASSERT_EQ(cmd->SetNAME("倉庫"), 0);
    Bytes expected;
    // Phase 3 is the first build. Calling it here yields the frame to compare with, and the run
    // then has to build the same bytes again.
    ASSERT_EQ(cmd->BuildRequest(3, expected), 0);
    library.QueueReply(ReplyFrame("WUINF", 2, 5));

    executer.Run(cmd);

    EXPECT_EQ(library.SentFrames(), std::vector<Bytes>{expected});
    EXPECT_EQ(cmd->step, 6);
    EXPECT_EQ(cmd->resultCode(), 20005);
    // The UTF-8 name is kept as code page 932, two bytes for each kanji. The refused reply has not
    // replaced the request.
    EXPECT_EQ(cmd->request.at("NAME"), "\x91\x71\x8C\xC9");
}

TEST_F(CommandRun, BusyDateTimeIsAskedAgainEvery200Ms) {
    auto cmd = std::make_shared<CmdWDTIM>();
    cmd->clock = &clock;
    // 23:59:59 on 29 February plus 1 + 0 seconds is midnight on 1 March, hence 20240301000000.
    cmd->timeOffset = {1, 0};
    // Prepare fills DTIME only when the entry exists, and an empty value is enough for that.
    cmd->SetValue("DTIME", "");
    library.QueueReply(ReplyFrame("WDTIM", 3, 90));
    library.QueueReply(ReplyFrame("WDTIM", 3, 90));
    library.QueueReply(ReplyFrame("WDTIM", 2, 0));

    executer.Run(cmd);

    EXPECT_EQ(cmd->step, kStepCompleted);
    EXPECT_EQ(cmd->resultCode(), 20000);
    // The time is set once in Prepare, so the repeated requests carry the same DTIME.
    EXPECT_EQ(SentEntries(), std::vector<ParamMap>(3, ParamMap{{"DTIME", "20240301000000"}}));
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{200, 200}));
}

TEST_F(CommandRun, DateTimeWithPowerNotConfirmedCompletesWith10003) {
    auto cmd = std::make_shared<CmdWDTIM>();
    library.QueueReply(ReplyFrame("WDTIM", 1, 3));
    executer.Run(cmd);
    EXPECT_EQ(cmd->step, kStepCompleted);
    // Status 1 with detail 3 gives 1 * 10000 + 3. This command accepts that answer and completes,
    // while the result code still shows it.
    EXPECT_EQ(cmd->resultCode(), 10003);
    EXPECT_EQ(library.SentFrames().size(), 1u);
}

TEST_F(CommandRun, SettingsAreaIsReadInFourChunksOf2048) {
    auto cmd = std::make_shared<CmdRSETF>();
    cmd->chunkSize = 2048;
    std::string area;
    for (int i = 0; i < 4; ++i) {
        // Each chunk has its own letter, A to D, so swapped or repeated chunks would show in the
        // joined data.
        const std::string chunk(2048, static_cast<char>('A' + i));
        area += chunk;
        library.QueueReply(ReplyFrame("RSETF", 2, 0, {{"DATA", chunk}}));
    }

    executer.Run(cmd);

    EXPECT_EQ(cmd->step, kStepCompleted);
    EXPECT_EQ(cmd->resultCode(), 20000);
    const auto sent = SentEntries();
    ASSERT_EQ(sent.size(), 4u);
    const char* offsets[] = {"0", "2048", "4096", "6144"};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i], (ParamMap{{"OFFSET", offsets[i]}, {"SIZE", "2048"}}));
    }
    EXPECT_EQ(cmd->GetDATA(), Bytes(area.begin(), area.end()));
    // Four exchanges have three waits between them.
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{10, 10, 10}));
    // The last chunk ends at 6144 + 2048 = 8192, and the command stops there without needing an
    // empty reply.
    EXPECT_EQ(library.QueuedReplies(), 0u);
}

TEST_F(CommandRun, AnAreaThatEndsEarlyCompletesInsteadOfRunningIntoTheDeadline) {
    auto cmd = std::make_shared<CmdRSETF>();
    cmd->chunkSize = 2048;
    library.QueueReply(ReplyFrame("RSETF", 2, 0, {{"DATA", std::string(2048, 'x')}}));
    // An empty DATA marks the end of the area. It adds nothing, and what was read before it is
    // kept.
    library.QueueReply(ReplyFrame("RSETF", 2, 0, {{"DATA", ""}}));

    executer.Run(cmd);

    EXPECT_EQ(cmd->step, kStepCompleted);
    EXPECT_EQ(library.SentFrames().size(), 2u);
    EXPECT_EQ(cmd->GetDATA(), Bytes(2048, 'x'));
}

TEST_F(CommandRun, SettingsAreaIsWrittenFramedBySave) {
    auto cmd = std::make_shared<CmdWSETF>();
    cmd->chunkSize = 512;
    cmd->withSave = true;
    for (std::size_t i = 0; i < 1000; ++i) {
        // The cast keeps the low eight bits, so the values run from 0 to 255 and start again.
        cmd->data.push_back(static_cast<std::uint8_t>(i));
    }
    // One reply each for the opening SAVE, the two data chunks and the closing SAVE.
    for (int i = 0; i < 4; ++i) {
        library.QueueReply(ReplyFrame("WSETF", 2, 0));
    }

    executer.Run(cmd);

    EXPECT_EQ(cmd->step, kStepCompleted);
    EXPECT_EQ(cmd->resultCode(), 20000);
    const auto sent = SentEntries();
    ASSERT_EQ(sent.size(), 4u);
    const auto slice = [&cmd](std::size_t from, std::size_t count) {
        // Iterator offsets are signed, hence the casts from size_t.
        return std::string(cmd->data.begin() + static_cast<std::ptrdiff_t>(from),
                           cmd->data.begin() + static_cast<std::ptrdiff_t>(from + count));
    };
    EXPECT_EQ(sent[0], (ParamMap{{"SAVE", "0"}}));
    EXPECT_EQ(sent[1], (ParamMap{{"DATA", slice(0, 512)}, {"OFFSET", "0"}}));
    // The last chunk is shorter: 1000 - 512 = 488 bytes.
    EXPECT_EQ(sent[2], (ParamMap{{"DATA", slice(512, 488)}, {"OFFSET", "512"}}));
    // The closing SAVE carries the total number of bytes written, where the opening one carries 0.
    EXPECT_EQ(sent[3], (ParamMap{{"SAVE", "1000"}}));
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{1, 1, 1}));
}

TEST_F(CommandRun, AWriteThatCouldNeverAdvanceStopsInPrepareWithNothingSent) {
    auto cmd = std::make_shared<CmdWSETF>();
    cmd->chunkSize = 0;
    cmd->data = Bytes(100, 1);
    executer.Run(cmd);
    // Step 2 is Prepare. With a chunk size of 0 the offset would stay at 0 for ever, so the run is
    // refused before the first frame.
    EXPECT_EQ(cmd->step, 2);
    EXPECT_TRUE(library.SentFrames().empty());
}

TEST_F(CommandRun, ApnIsAskedAgainWhileTheUnitIsStillWorking) {
    auto cmd = std::make_shared<CmdEAPNS>();
    ASSERT_EQ(cmd->SetAPNAME("apn"), 0);
    library.QueueReply(ReplyFrame("EAPNS", 3, 90));
    library.QueueReply(ReplyFrame("EAPNS", 3, 90));
    // Detail 0 under the same status 3 ends the polling and gives result 30000.
    library.QueueReply(ReplyFrame("EAPNS", 3, 0, {{"APNAME", "apn"}}));

    executer.Run(cmd);

    EXPECT_EQ(cmd->step, kStepCompleted);
    EXPECT_EQ(cmd->resultCode(), 30000);
    EXPECT_EQ(SentEntries(), std::vector<ParamMap>(3, ParamMap{{"APNAME", "apn"}}));
    // This command asks for 60 on first and repeated receives alike, where a plain command uses 5.
    EXPECT_EQ(ReceiveTimeouts(), (std::vector<std::int32_t>{60, 60, 60}));
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{1, 1}));
    EXPECT_EQ(cmd->request, (ParamMap{{"APNAME", "apn"}, {"STATUS", "0003 0000"}}));
}

TEST_F(CommandRun, ApnAnsweredOtherwiseFailsAtPhase6) {
    auto cmd = std::make_shared<CmdEAPNS>();
    library.QueueReply(ReplyFrame("EAPNS", 3, 1));
    executer.Run(cmd);
    EXPECT_EQ(cmd->step, 6);
    // Only detail 90 leads to another request; detail 1 is a refusal, reported as 3 * 10000 + 1.
    EXPECT_EQ(cmd->resultCode(), 30001);
    EXPECT_EQ(library.SentFrames().size(), 1u);
}

}  // namespace
}  // namespace vonnet
