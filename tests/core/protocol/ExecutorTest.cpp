// Running a command over the scripted library: the exchange, the phases a run stops at and
// what it leaves in the command.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProbeCommand.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/FormatFailure.h"
#include "core/protocol/Frame.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet {
namespace {

using test::Accepted;
using test::Answer;
using test::CommCall;
using test::kProbeSerial;
using test::ProbeCommand;

// Gives each test an executor already opened on one fake unit. Members are built in the order
// declared, so the library and the clock must stay above the executor that is constructed from
// them.
class ExecutorRun : public ::testing::Test {
  protected:
    // The unit has to be known to the fake library before SetUp opens it.
    ExecutorRun() { fake.AddUnit(kSelectorLX900, kProbeSerial); }

    void SetUp() override {
        ASSERT_EQ(executor.Open(kProbeSerial), 0);
        // Forgets the calls made by Open, so that a test counts and indexes only those of its own
        // run.
        fake.ClearCalls();
    }

    test::FakeCommLibrary fake;
    test::FakeClock clock;
    CmdExecuter executor{fake, clock};
};

// Follows one exchange through to Complete, which leaves step at 18. The command asks for no
// polling, so there is one send, one receive and no sleep.
TEST_F(ExecutorRun, PlainCommandExchangesOnceAndTakesTheReply) {
    auto command = std::make_shared<ProbeCommand>();
    command->SetValue("NAME", "abc");
    const Bytes reply = Answer(2, 0, {{"NAME", "abc"}, {"MODE", "1"}});
    fake.QueueReply(reply);

    executor.Run(command);

    EXPECT_EQ(command->step, 18);
    EXPECT_EQ(command->status, 2);
    EXPECT_EQ(command->detail, 0);
    EXPECT_EQ(command->resultCode(), 20000);
    // The accepted reply replaces the request, which is why request and response must both equal
    // this map, including MODE, which the caller never set.
    const ParamMap expected{{"MODE", "1"}, {"NAME", "abc"}, {"STATUS", "0002 0000"}};
    EXPECT_EQ(command->request, expected);
    EXPECT_EQ(command->response, expected);
    // The probe's frame is expected without entries although the request held NAME.
    EXPECT_EQ(command->requestFrame, EncodeFrame("WUINF", {}));
    EXPECT_EQ(command->responseFrame, reply);

    // The calls must come in this order: two buffer clears, with argument 1 and then 0, before the
    // send, and the receive last. The receive offers 65536 bytes, and its argument is the
    // time-out.
    const std::vector<test::CommCallRecord> calls = fake.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].call, CommCall::ClearCommBuf);
    EXPECT_EQ(calls[0].argument, 1);
    EXPECT_EQ(calls[1].call, CommCall::ClearCommBuf);
    EXPECT_EQ(calls[1].argument, 0);
    EXPECT_EQ(calls[2].call, CommCall::SendComm);
    EXPECT_EQ(calls[2].frame, command->requestFrame);
    EXPECT_EQ(calls[3].call, CommCall::RecvComm);
    EXPECT_EQ(calls[3].size, 65536u);
    EXPECT_EQ(calls[3].argument, 5);
    for (const test::CommCallRecord& call : calls) {
        EXPECT_EQ(call.serial, kProbeSerial);
    }
    EXPECT_TRUE(clock.sleeps().empty());
}

// Pins the order and the phase numbers in which the executor calls a command. One poll cycle
// repeats the exchange under phases 7, 8 and 10 in place of 3, 4 and 6, so two replies have to be
// queued.
TEST_F(ExecutorRun, OperationsAreCalledWithTheirPhaseNumbers) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 1;
    fake.QueueReply(Accepted());
    fake.QueueReply(Accepted());

    executor.Run(command);

    ASSERT_EQ(command->step, 18);
    // GetTimeout is asked with 19 before Prepare, and later with the number of the build phase for
    // each exchange. GetPollInterval appears twice before the repeated exchange, and NeedsPoll
    // comes only after that exchange has been checked.
    const std::vector<std::string> expected{
        "GetTimeout(19)",   "Prepare",         "BuildRequest(3)",  "GetTimeout(3)",
        "ParseResponse(4)", "CheckStatus(6)",  "GetPollInterval",  "GetPollInterval",
        "BuildRequest(7)",  "GetTimeout(7)",   "ParseResponse(8)", "CheckStatus(10)",
        "NeedsPoll",        "GetFollowUpMode", "Complete"};
    EXPECT_EQ(command->log, expected);
}

TEST_F(ExecutorRun, ReceiveTimeOutsComeFromTheCommandPerPhase) {
    auto command = std::make_shared<ProbeCommand>();
    command->polls = 1;
    // The receive time-out is looked up under the phase that built the request: 7 for the first
    // exchange (phase 3) and 8 for the repeated one (phase 7).
    command->timeouts = {{3, 7}, {7, 8}};
    fake.QueueReply(Accepted());
    fake.QueueReply(Accepted());

    executor.Run(command);

    ASSERT_EQ(command->step, 18);
    std::vector<std::int32_t> timeouts;
    // Only the receives carry the time-out, so the clears and sends in the record are passed over.
    for (const test::CommCallRecord& call : fake.Calls()) {
        if (call.call == CommCall::RecvComm) {
            timeouts.push_back(call.argument);
        }
    }
    EXPECT_EQ(timeouts, (std::vector<std::int32_t>{7, 8}));
}

// Where a run stops and what it leaves in the command, with the failure text the user
// would see.
struct FailureCase {
    const char* name;
    int polls;  // poll cycles the command asks for
    // Called before the run to queue the library's answers or to make one of the command's
    // operations fail.
    std::function<void(test::FakeCommLibrary&, ProbeCommand&)> script;
    // Phase the run stops at: 2 Prepare, 3 build or send, 4 receive, 5 decode and 6 status check.
    // In a poll cycle it is 7 for build or send, 8 for receive or decode and 10 for the check.
    std::int16_t step;
    std::uint16_t status;
    std::uint16_t detail;
    // Sends attempted, counting one that failed. It tells a build failure from a send failure,
    // since both stop at the same phase.
    std::size_t sends;
    const char* text;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ExecutorFailure : public ExecutorRun, public ::testing::WithParamInterface<FailureCase> {};

// Runs one scripted failure and checks the phase, the result numbers, the sends and the user's
// text together.
TEST_P(ExecutorFailure, StopsAtItsPhase) {
    const FailureCase& c = GetParam();
    auto command = std::make_shared<ProbeCommand>();
    command->polls = c.polls;
    command->SetValue("NAME", "abc");
    c.script(fake, *command);

    executor.Run(command);

    EXPECT_EQ(command->step, c.step);
    EXPECT_EQ(command->status, c.status);
    EXPECT_EQ(command->detail, c.detail);
    // A library failure leaves status 0 and puts its number in detail, as with 1028. A unit's
    // refusal uses both, so 2 and 5 give 20005.
    EXPECT_EQ(command->resultCode(), c.status * 10000 + c.detail);
    EXPECT_EQ(test::CountSends(fake), c.sends);
    EXPECT_EQ(FormatFailure(*command), c.text);
    if (c.step <= 6) {
        // The first reply was not accepted: the request is still what the caller set.
        EXPECT_EQ(command->request, (ParamMap{{"NAME", "abc"}}));
    }
    EXPECT_EQ(fake.QueuedReplies(), 0u) << "every scripted reply was meant to be read";
}

// The rows follow the phases. A library error e is reported as 1000 - e, so -28 becomes 1028 and
// -20 becomes 1020. Failures of Prepare, of BuildRequest or in decoding leave the result at 0, and
// the values 7 and 9 returned by the probe appear nowhere in it. A reply that cannot be decoded
// stops the first exchange at 5 but a poll cycle at 8.
const FailureCase kFailures[] = {
    {"Prepare", 0, [](auto&, auto& cmd) { cmd.prepareResult = 7; }, 2, 0, 0, 0, "\n( WUINF = 0 )"},
    {"BuildRequest", 0, [](auto&, auto& cmd) { cmd.buildResults[3] = 9; }, 3, 0, 0, 0,
     "\n( WUINF = 0 )"},
    {"SendFails", 0, [](auto& fake, auto&) { fake.QueueSendResult(kCommSendError); }, 3, 0, 1025, 1,
     "送信エラー\n( WUINF = 1025 )"},
    {"ReceiveTimesOut", 0, [](auto& fake, auto&) { fake.QueueReceiveFailure(-28); }, 4, 0, 1028, 1,
     "受信タイムアウト\n( WUINF = 1028 )"},
    {"ReceiveLanError", 0, [](auto& fake, auto&) { fake.QueueReceiveFailure(-20); }, 4, 0, 1020, 1,
     "LANコネクションエラー\n( WUINF = 1020 )"},
    {"ReceiveClaimsMoreThanTheBuffer", 0,
     [](auto& fake, auto&) { fake.QueueReply(Accepted(), 65537); }, 4, 0, 1027, 1,
     "受信データサイズ異常\n( WUINF = 1027 )"},
    {"WrongChecksum", 0,
     [](auto& fake, auto&) { fake.QueueReply(test::WithBadChecksum(Accepted())); }, 5, 0, 0, 1,
     "受信データを解読できませんでした。\n( WUINF = 0 )"},
    {"NotAFrame", 0,
     [](auto& fake, auto&) {
         // Length and checksum are both zero and agree, so the first byte is the only thing wrong
         // with this reply.
         fake.QueueReply(Bytes{'X', '2', 0, 0, 0, 0});
     },
     5, 0, 0, 1, "受信データを解読できませんでした。\n( WUINF = 0 )"},
    {"EmptyReply", 0, [](auto& fake, auto&) { fake.QueueReply(Bytes{}); }, 5, 0, 0, 1,
     "受信データを解読できませんでした。\n( WUINF = 0 )"},
    {"UnitRefuses", 0, [](auto& fake, auto&) { fake.QueueReply(Answer(2, 5)); }, 6, 2, 5, 1,
     "通信エラー\n( WUINF = 20005 )"},
    {"PowerNotConfirmed", 0, [](auto& fake, auto&) { fake.QueueReply(Answer(1, 3)); }, 6, 1, 3, 1,
     "電源を確認することができませんでした。\nACアダプタを接続するか、電池を入れてください。\n"
     "( WUINF = 10003 )"},
    {"PollSendBusy", 1,
     [](auto& fake, auto&) {
         fake.QueueReply(Accepted());
         // Send results are used up in order. The 0 lets the first send through, so that the busy
         // result meets the send of the poll cycle.
         fake.QueueSendResult(0);
         fake.QueueSendResult(kCommBusy);
     },
     7, 0, 1024, 2, "通信中\n( WUINF = 1024 )"},
    // The first reply's 20000 is not kept: a transfer cut short must not read as a success.
    {"PollBuildRequest", 1,
     [](auto& fake, auto& cmd) {
         fake.QueueReply(Accepted());
         // Only the second build, phase 7, fails. The first exchange has gone through by then,
         // hence one send.
         cmd.buildResults[7] = 9;
     },
     7, 0, 0, 1, "\n( WUINF = 0 )"},
    {"PollReceiveInvalid", 1,
     [](auto& fake, auto&) {
         fake.QueueReply(Accepted());
         // The accepted reply feeds the first receive and this failure the second, which puts the
         // stop at phase 8.
         fake.QueueReceiveFailure(kCommReceivedInvalid);
     },
     8, 0, 1026, 2, "受信データ異常\n( WUINF = 1026 )"},
    {"PollWrongChecksum", 1,
     [](auto& fake, auto&) {
         fake.QueueReply(Accepted());
         fake.QueueReply(test::WithBadChecksum(Accepted()));
     },
     8, 0, 0, 2, "受信データを解読できませんでした。\n( WUINF = 0 )"},
    {"PollRefused", 1,
     [](auto& fake, auto&) {
         fake.QueueReply(Accepted());
         // The numbers must come from this second answer, 2/6, and not from the accepted first
         // one.
         fake.QueueReply(Answer(2, 6));
     },
     10, 2, 6, 2, "通信エラー\n( WUINF = 20006 )"},
};

INSTANTIATE_TEST_SUITE_P(Phases, ExecutorFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& entry) { return std::string(entry.param.name); });

// A receive can fail by its result or by claiming more bytes than the buffer holds, here 70000
// against 65536. Neither may leave bytes in responseFrame that could pass for a reply.
TEST_F(ExecutorRun, FailedReceiveLeavesNoMadeUpReply) {
    auto command = std::make_shared<ProbeCommand>();
    fake.QueueReceiveFailure(kCommReceiveTimeout);
    executor.Run(command);
    ASSERT_EQ(command->step, 4);
    EXPECT_TRUE(command->responseFrame.empty());

    fake.QueueReply(Accepted(), 70000);
    executor.Run(command);
    ASSERT_EQ(command->step, 4);
    EXPECT_TRUE(command->responseFrame.empty());
}

// The null pointer must be caught before the library is touched, so not even the buffer clears are
// recorded.
TEST_F(ExecutorRun, NullCommandDoesNothing) {
    executor.Run(nullptr);
    EXPECT_TRUE(fake.Calls().empty());
}

// Runs the same command three times: refused, stopped in Prepare, then successful.
TEST_F(ExecutorRun, EachRunStartsFromAClearOutcome) {
    auto command = std::make_shared<ProbeCommand>();
    fake.QueueReply(Answer(2, 5));
    executor.Run(command);
    ASSERT_EQ(command->step, 6);
    ASSERT_EQ(command->resultCode(), 20005);

    // Prepare fails before anything is exchanged, so the 2/5 of the previous run would still be
    // there if Run did not reset status and detail at its start.
    command->prepareResult = 3;
    executor.Run(command);
    EXPECT_EQ(command->step, 2);
    EXPECT_EQ(command->status, 0);
    EXPECT_EQ(command->detail, 0);

    command->prepareResult = 0;
    fake.QueueReply(Accepted());
    executor.Run(command);
    EXPECT_EQ(command->step, 18);
    EXPECT_EQ(command->resultCode(), 20000);
}

// A time-out belongs to the run and not to the link: the second command succeeds without another
// Open, and the executor keeps its handle.
TEST_F(ExecutorRun, FailedRunLeavesTheLinkOpenForTheNext) {
    auto first = std::make_shared<ProbeCommand>();
    fake.QueueReceiveFailure(kCommReceiveTimeout);
    executor.Run(first);
    ASSERT_EQ(first->step, 4);

    auto second = std::make_shared<ProbeCommand>();
    fake.QueueReply(Accepted());
    executor.Run(second);
    EXPECT_EQ(second->step, 18);
    EXPECT_TRUE(fake.IsOpen(kProbeSerial));
    EXPECT_EQ(executor.handle(), kProbeSerial);
}

// Run must not let the exception out to its caller. The probe throws while parsing, so the run
// stops at 5 with result 0, just like a reply that cannot be decoded.
TEST_F(ExecutorRun, ExceptionFromACommandStopsTheRunAtItsPhase) {
    auto command = std::make_shared<ProbeCommand>();
    command->throwInParse = true;
    fake.QueueReply(Accepted());

    EXPECT_NO_THROW(executor.Run(command));

    EXPECT_EQ(command->step, 5);
    EXPECT_EQ(command->resultCode(), 0);
}

// Open is never called. The run gets as far as phase 3, where the send reports 1022. The queued
// reply rules out a missing answer as the cause of the failure.
TEST(ExecutorWithoutLink, RunFailsLikeAUnitThatIsNotOpen) {
    test::FakeCommLibrary fake;
    test::FakeClock clock;
    CmdExecuter executor(fake, clock);
    auto command = std::make_shared<ProbeCommand>();
    fake.QueueReply(Accepted());

    executor.Run(command);

    EXPECT_EQ(command->step, 3);
    EXPECT_EQ(command->resultCode(), 1022);
    EXPECT_EQ(FormatFailure(*command), "USBオープンエラー\n( WUINF = 1022 )");
}

}  // namespace
}  // namespace vonnet
