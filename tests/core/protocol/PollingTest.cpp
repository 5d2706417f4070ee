// Repeated exchanges: waits, the clearing before each send, the run's deadline (also across
// a wrap of the tick count) and the cancel branch.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <memory>
#include <vector>

#include "ProbeCommand.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/FormatFailure.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet {
namespace {

using test::Accepted;
using test::Answer;
using test::CommCall;
using test::kForever;
using test::kProbeSerial;
using test::ProbeCommand;

// Fixture for runs against a fake unit and a fake clock, so waits cost no real time. The executor
// keeps working on fake and clock, which is why both are declared before it: members are built in
// that order and destroyed in reverse.
class Polling : public ::testing::Test {
  protected:
    explicit Polling(std::uint32_t startTick = 0) : clock(startTick) {
        fake.AddUnit(kSelectorLX900, kProbeSerial);
    }

    // Clearing the record after Open leaves just the calls of the run itself, so send counts and
    // call indexes in the tests start at zero.
    void SetUp() override {
        ASSERT_EQ(executor.Open(kProbeSerial), 0);
        fake.ClearCalls();
    }

    // Every receive answers "accepted" and then lets that much time pass, as a slow
    // exchange would.
    void AnswerEveryRequest(std::uint32_t exchangeMs = 0) {
        // The reply is queued from inside the receive call, so the queue cannot run dry however
        // many cycles a run makes. The time passes during the receive, before the executor looks
        // at the clock again.
        fake.SetOnCall([this, exchangeMs](const test::CommCallRecord& call) {
            if (call.call == CommCall::RecvComm) {
                fake.QueueReply(Accepted());
                clock.Advance(exchangeMs);
            }
        });
    }

    test::FakeCommLibrary fake;
    test::FakeClock clock;
    CmdExecuter executor{fake, clock};
};

TEST_F(Polling, RepeatsUntilTheCommandIsSatisfied) {
    auto command = std::make_shared<ProbeCommand>();
    // NeedsPoll counts up and compares: 1 < 3 and 2 < 3 ask for another cycle, 3 < 3 does not.
    // That is three poll cycles after the first exchange, hence four sends and three waits.
    command->polls = 3;
    command->pollInterval = 10;
    fake.QueueReply(Accepted());
    fake.QueueReply(Accepted());
    fake.QueueReply(Accepted());
    const Bytes last = Answer(2, 0, {{"DATA", "last"}});
    fake.QueueReply(last);

    executor.Run(command);

    EXPECT_EQ(command->step, 18);
    EXPECT_EQ(test::CountSends(fake), 4u);
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{10, 10, 10}));
    EXPECT_EQ(command->responseFrame, last);
    // The entries of the last reply have replaced the request, with its status added as text.
    EXPECT_EQ(command->request, (ParamMap{{"DATA", "last"}, {"STATUS", "0002 0000"}}));
}

TEST_F(Polling, EveryExchangeClearsBothBuffersBeforeItsSend) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 2;
    AnswerEveryRequest();

    executor.Run(command);

    ASSERT_EQ(command->step, 18);
    std::vector<std::pair<CommCall, std::int32_t>> seen;
    for (const test::CommCallRecord& call : fake.Calls()) {
        // The argument is compared for the clears alone, where it tells the two buffers apart.
        // Elsewhere it carries other things, such as the time-out of a receive, and is put down as
        // 0.
        const bool withArgument = call.call == CommCall::ClearCommBuf;
        seen.emplace_back(call.call, withArgument ? call.argument : 0);
    }
    std::vector<std::pair<CommCall, std::int32_t>> expected;
    // One first exchange and two poll cycles make three identical groups of four calls.
    for (int exchange = 0; exchange < 3; ++exchange) {
        expected.insert(expected.end(), {{CommCall::ClearCommBuf, 1},
                                         {CommCall::ClearCommBuf, 0},
                                         {CommCall::SendComm, 0},
                                         {CommCall::RecvComm, 0}});
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(Polling, NegativeIntervalPollsWithoutWaiting) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 2;
    // A negative interval is not zero, so the run still polls, but no sleep is requested from the
    // clock.
    command->pollInterval = -5;
    AnswerEveryRequest();

    executor.Run(command);

    EXPECT_EQ(command->step, 18);
    EXPECT_EQ(test::CountSends(fake), 3u);
    EXPECT_TRUE(clock.sleeps().empty());
}

// The window is given in seconds and the deadline in milliseconds: 5 * 24 * 1000 = 120000. Zero
// and negative windows count as one second, and a product too large for 32 bits stops at
// UINT32_MAX instead of wrapping to a short deadline.
TEST(PollDeadline, IsTwentyFourReceiveWindows) {
    EXPECT_EQ(PollDeadlineMs(5), 120000u);
    EXPECT_EQ(PollDeadlineMs(60), 1440000u);
    EXPECT_EQ(PollDeadlineMs(1), 24000u);
    EXPECT_EQ(PollDeadlineMs(0), 24000u);
    EXPECT_EQ(PollDeadlineMs(-7), 24000u);
    EXPECT_EQ(PollDeadlineMs(INT_MAX), UINT32_MAX);
}

TEST_F(Polling, CycleAfterTheDeadlineTimesOutBeforeWaitingOrSending) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = kForever;
    command->pollInterval = 200;
    // The default time-out of 5 s gives a deadline of 120000 ms, so the first exchange alone
    // overruns it by one. The check comes at the start of a cycle, ahead of its wait, so there is
    // no sleep and no second send.
    AnswerEveryRequest(120001);

    executor.Run(command);

    EXPECT_EQ(command->step, 7);
    EXPECT_EQ(test::CountSends(fake), 1u);
    EXPECT_TRUE(clock.sleeps().empty());
    // The first reply said 20000; a timed-out run must not show it.
    EXPECT_EQ(command->status, 0);
    EXPECT_EQ(command->detail, 0);
    EXPECT_EQ(FormatFailure(*command), "\n( WUINF = 0 )");
}

TEST_F(Polling, CycleExactlyAtTheDeadlineStillRuns) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 1;
    // Elapsed time has to exceed the deadline, not just reach it: 120000 is not past 120000. The
    // second exchange takes as long again, but NeedsPoll then returns 0 and no further cycle
    // begins.
    AnswerEveryRequest(120000);

    executor.Run(command);

    EXPECT_EQ(command->step, 18);
    EXPECT_EQ(test::CountSends(fake), 2u);
}

TEST_F(Polling, UnitThatStaysBusyForeverTimesOutAfterTwoMinutes) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = kForever;
    command->pollInterval = 200;
    AnswerEveryRequest();

    executor.Run(command);

    // Cycles start at 0, 200, ... 120000 ms; the one at 120200 finds the deadline passed.
    EXPECT_EQ(command->step, 7);
    // 120000 / 200 + 1 = 601 cycles sleep and send; the first exchange sends without a sleep,
    // which makes 602 sends.
    EXPECT_EQ(clock.sleeps().size(), 601u);
    EXPECT_EQ(test::CountSends(fake), 602u);
    EXPECT_EQ(command->resultCode(), 0);
}

TEST_F(Polling, UnitBusyForSecondsIsWaitedFor) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 50;  // 10 s of answers every 200 ms
    command->pollInterval = 200;
    // The whole run takes 5 + 50 * (200 + 5) = 10255 ms, well within the 120000 ms allowed.
    AnswerEveryRequest(5);

    executor.Run(command);

    EXPECT_EQ(command->step, 18);
    EXPECT_EQ(test::CountSends(fake), 51u);
}

TEST_F(Polling, EightKilobyteWriteWithSlowExchangesFitsTheDeadline) {
    // 8192 bytes in 512-byte chunks framed by two SAVE exchanges: 18 exchanges, each
    // taking nearly the whole receive time-out of 5 s.
    auto command = std::make_shared<ProbeCommand>("WSETF");
    command->polls = 17;
    command->pollInterval = 1;
    // 18 exchanges of 4900 ms and 17 waits of 1 ms come to 88217 ms, below the 120000 ms deadline.
    AnswerEveryRequest(4900);

    executor.Run(command);

    EXPECT_EQ(command->step, 18);
    EXPECT_EQ(test::CountSends(fake), 18u);
}

TEST_F(Polling, DeadlineFollowsTheRunStartTimeOut) {
    auto command = std::make_shared<ProbeCommand>("EAPNS");
    command->polls = 1;
    // Phase 19 alone gets 60 s while other phases keep the default 5 s, so a deadline of 1440000
    // ms shows which time-out it is taken from. The first run ends exactly on that limit, the
    // second goes one millisecond past it.
    command->timeouts = {{19, 60}};
    AnswerEveryRequest(1440000);

    executor.Run(command);
    EXPECT_EQ(command->step, 18);

    fake.ClearCalls();
    command->polls = kForever;
    command->pollsDone = 0;
    AnswerEveryRequest(1440001);
    executor.Run(command);
    EXPECT_EQ(command->step, 7);
    EXPECT_EQ(test::CountSends(fake), 1u);
}

// Starts the clock 0x100 = 256 ticks before the 32-bit count returns to zero.
class PollingAcrossWrap : public Polling {
  protected:
    PollingAcrossWrap() : Polling(0xFFFFFF00u) {}
};

// Elapsed time has to be the unsigned difference of two ticks. After 2000 ms the count reads 1744,
// and 1744 - 0xFFFFFF00 is again 2000 modulo 2^32. Comparing with an absolute end tick would fail,
// since start + 120000 wraps to 119744, below the start itself.
TEST_F(PollingAcrossWrap, TickWrapIsNoTimeOut) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 10;  // 2 s of polls, crossing the wrap after 256 ms
    command->pollInterval = 200;
    AnswerEveryRequest();

    executor.Run(command);

    EXPECT_EQ(command->step, 18);
    EXPECT_LT(clock.now(), 0xFFFFFF00u) << "the tick count should have wrapped";
}

TEST_F(PollingAcrossWrap, DeadlinePassedAcrossTheWrapTimesOut) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = kForever;
    // The count reads 119745 after the first exchange, yet the difference from the start is
    // 120001, one over the deadline.
    AnswerEveryRequest(120001);

    executor.Run(command);

    EXPECT_EQ(command->step, 7);
    EXPECT_EQ(test::CountSends(fake), 1u);
}

// The cancel branch: nothing in the program sets the flag during a run, so a test command
// does it from its first CheckStatus.
TEST_F(Polling, CancelWithoutCancelFrameSendsNothing) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 1;
    // The request to cancel arrives in the check of the first reply, so the next poll cycle is the
    // one that finds it, before its wait.
    command->cancelVia = &executor;
    AnswerEveryRequest();

    executor.Run(command);

    EXPECT_EQ(command->step, 7);
    EXPECT_EQ(command->resultCode(), 0);
    EXPECT_EQ(test::CountSends(fake), 1u);
    EXPECT_TRUE(clock.sleeps().empty());
    // With BuildCancel last in the log, no reply was parsed, no status checked and Complete not
    // called after it.
    EXPECT_EQ(command->log.back(), "BuildCancel(15)");
}

TEST_F(Polling, CancelFrameIsSentAndItsReplyDiscarded) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 1;
    command->cancelVia = &executor;
    command->cancelFrame = Bytes{'T', '2', 1, 0, ':', ':', 0};
    // The receive of the cancel exchange takes its time-out from phase 15, so 9 can be told from
    // the default 5.
    command->timeouts = {{15, 9}};
    const Bytes first = Accepted();
    fake.QueueReply(first);
    fake.QueueReply(Answer(2, 0, {{"CANCEL", "1"}}));

    executor.Run(command);

    EXPECT_EQ(command->step, 7);
    EXPECT_EQ(command->resultCode(), 0);
    // The command keeps the reply of the first exchange; the answer to the cancel frame is
    // received but not stored.
    EXPECT_EQ(command->responseFrame, first);
    const std::vector<test::CommCallRecord> calls = fake.Calls();
    // Four calls belong to the first exchange and four to the cancel, so indexes 4 to 7 are the
    // cancel's two clears, send and receive.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[4].call, CommCall::ClearCommBuf);
    EXPECT_EQ(calls[4].argument, 1);
    EXPECT_EQ(calls[5].call, CommCall::ClearCommBuf);
    EXPECT_EQ(calls[5].argument, 0);
    EXPECT_EQ(calls[6].frame, command->cancelFrame);
    EXPECT_EQ(calls[7].call, CommCall::RecvComm);
    EXPECT_EQ(calls[7].argument, 9);
    EXPECT_EQ(calls[7].size, 65536u);
}

// One way for the cancel exchange to fail, with the step and detail the run must end with.
struct CancelFailure {
    const char* name;
    int cancelResult;
    std::int32_t sendResult;
    bool replyQueued;
    std::int16_t step;
    std::uint16_t detail;
};

void PrintTo(const CancelFailure& c, std::ostream* out) {
    *out << c.name;
}

class CancelFailing : public Polling, public ::testing::WithParamInterface<CancelFailure> {};

TEST_P(CancelFailing, StopsAtTheCancelPhase) {
    const CancelFailure& c = GetParam();
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 1;
    command->cancelVia = &executor;
    command->cancelFrame = Bytes{'T', '2', 1, 0, ':', ':', 0};
    command->cancelResult = c.cancelResult;
    fake.QueueReply(Accepted());
    // The first result serves the normal exchange, which has to succeed; the second is met by the
    // cancel frame.
    fake.QueueSendResult(0);
    fake.QueueSendResult(c.sendResult);
    if (c.replyQueued) {
        fake.QueueReply(Accepted());
    }

    executor.Run(command);

    EXPECT_EQ(command->step, c.step);
    // The first reply carried status 2, which must not remain once the cancel has failed.
    EXPECT_EQ(command->status, 0);
    EXPECT_EQ(command->detail, c.detail);
}

const CancelFailure kCancelFailures[] = {
    {"BuildCancelFails", 4, 0, false, 15, 0},
    {"CancelSendFails", 0, kCommSendError, false, 15, 1025},
    {"CancelReceiveFails", 0, 0, false, 16, 1028},
};

// The name becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Phases, CancelFailing, ::testing::ValuesIn(kCancelFailures),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(Polling, RunClearsACancelRequestedBeforeIt) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 1;
    AnswerEveryRequest();
    // A request left over from before the run is dropped at its start; otherwise the poll cycle
    // would end at step 7.
    executor.cancelRequested = true;

    executor.Run(command);

    EXPECT_EQ(command->step, 18);
    EXPECT_FALSE(executor.cancelRequested);
}

}  // namespace
}  // namespace vonnet
