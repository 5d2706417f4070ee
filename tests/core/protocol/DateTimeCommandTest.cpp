// WDTIM: DTIME filled from the clock and the two offsets, and the busy polling.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "CommandTestSupport.h"
#include "core/protocol/CmdDTIM.h"

namespace vonnet {
namespace {

using cmdtest::FixedClock;
using cmdtest::Reply;
using cmdtest::Status;

// The last second of a leap day. One second more crosses day and month at once, so the cases using
// it show a wrong carry straight away.
constexpr std::int64_t k2024LeapDayEnd = 1709251199;  // 2024-02-29 23:59:59 UTC

// One clock reading and the two offsets Prepare adds to it, all in seconds. BothOffsetsAdd, for
// example, takes 23:59:59 on 29 February, adds 32400 and subtracts 59, which gives 08:59:00 on 1
// March.
struct TimeCase {
    const char* label;
    std::int64_t now;
    std::int32_t offset0;
    std::int32_t offset1;
    const char* dtime;  // what DTIME holds after Prepare ("old" when it kept its value)
};

class DateTimeFill : public ::testing::TestWithParam<TimeCase> {};

TEST_P(DateTimeFill, PrepareFormatsClockPlusBothOffsetsInUtc) {
    const TimeCase& c = GetParam();
    FixedClock clock(c.now);
    CmdWDTIM cmd;
    cmd.clock = &clock;
    cmd.timeOffset = {c.offset0, c.offset1};
    // Prepare fills DTIME only when the request already holds it, so the entry must exist
    // beforehand. The text "old" also makes a refused value visible.
    cmd.SetValue("DTIME", "old");

    EXPECT_EQ(cmd.Prepare(), 0);
    // Comparing the whole map also shows that Prepare adds no entry besides DTIME.
    EXPECT_EQ(cmd.request, (ParamMap{{"DTIME", c.dtime}}));
}

// The cases sit on both sides of the limits: 2147483648 is one more than a signed 32-bit integer
// holds, and the four-digit years end at 253402300799 and begin at -30610224000. In the last two
// cases the sum of clock and offsets lies outside the 64-bit range, where signed addition is
// undefined, so the range has to be considered before adding.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeFill,
    ::testing::Values(
        TimeCase{"Epoch", 0, 0, 0, "19700101000000"},
        TimeCase{"LeapDayEnd", k2024LeapDayEnd, 0, 0, "20240229235959"},
        TimeCase{"OffsetsCrossMidnightAndMonth", k2024LeapDayEnd, 1, 0, "20240301000000"},
        TimeCase{"BothOffsetsAdd", k2024LeapDayEnd, 9 * 3600, -59, "20240301085900"},
        TimeCase{"NegativeOffsetBeforeLeapDay", 951782400, -1, 0, "20000228235959"},
        TimeCase{"NegativeOffsetsIntoLastCentury", 946684800, -3600, 3599, "19991231235959"},
        TimeCase{"Beyond32BitSeconds", 2147483648, 0, 0, "20380119031408"},
        TimeCase{"BeforeTheEpoch", -1, 0, 0, "19691231235959"},
        TimeCase{"LastFourDigitYear", 253402300799, 0, 0, "99991231235959"},
        TimeCase{"FirstFourDigitYear", -30610224000, 0, 0, "10000101000000"},
        // No 14-digit form: the setter refuses the empty text and DTIME keeps its value.
        TimeCase{"FiveDigitYear", 253402300799, 1, 0, "old"},
        TimeCase{"ThreeDigitYear", -30610224000, 0, -1, "old"},
        TimeCase{"ClockAtTheTopOfItsRange", std::numeric_limits<std::int64_t>::max(),
                 std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
                 "old"},
        TimeCase{"ClockAtTheBottomOfItsRange", std::numeric_limits<std::int64_t>::min(),
                 std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
                 "old"}),
    cmdtest::LabelOf<TimeCase>);

// Counts the clock's readings, to show Prepare leaves the clock alone without DTIME.
class CountingClock : public FixedClock {
  public:
    using FixedClock::FixedClock;
    // Counts the call and then answers as the fixed clock does, so counting does not change the
    // time a command sees.
    std::int64_t UtcNow() override {
        ++reads;
        return FixedClock::UtcNow();
    }
    int reads = 0;
};

// Only ZONE is set, so the request must come out of Prepare unchanged and the clock must not be
// read at all.
TEST(DateTimeCommand, PrepareWithoutDtimeAddsNothing) {
    CountingClock clock(k2024LeapDayEnd);
    CmdWDTIM cmd;
    cmd.clock = &clock;
    ASSERT_EQ(cmd.SetZONE("Asia/Tokyo"), 0);
    EXPECT_EQ(cmd.Prepare(), 0);
    EXPECT_EQ(cmd.request, (ParamMap{{"ZONE", "Asia/Tokyo"}}));
    EXPECT_EQ(clock.reads, 0);
}

// Tests the formatter without a command. 951782400 falls on 29 February 2000, a leap day because
// 2000 is divisible by 400. The last two values are one second outside the years 1000 to 9999 and
// give the empty text.
TEST(DateTimeCommand, FormatUnitTimeGivesFourteenDigitsOrNothing) {
    EXPECT_EQ(FormatUnitTime(951782400), "20000229000000");
    EXPECT_EQ(FormatUnitTime(946684799), "19991231235959");
    EXPECT_EQ(FormatUnitTime(253402300800), "");
    EXPECT_EQ(FormatUnitTime(-30610224001), "");
}

// A unit's answer with what CheckStatus makes of it. An accepted answer (check 0) need not replace
// the request: 3/90 and 1/3 are accepted but leave it alone.
struct StatusCase {
    int status;
    int detail;
    bool pollWhileBusy;
    int check;         // CheckStatus result
    bool takesReply;   // request := response
    int pollInterval;  // GetPollInterval afterwards
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << "status " << c.status << " detail " << c.detail
        << (c.pollWhileBusy ? " polling" : " not polling");
}

class DateTimeStatus : public ::testing::TestWithParam<StatusCase> {};

// Parses one reply as phase 4 and judges it as phase 6, the order a run uses. CheckStatus needs
// the parsed response, and the two polling queries need what CheckStatus decided.
TEST_P(DateTimeStatus, AcceptsBusyAndPowerAnswersAndPollsOnlyWhileBusy) {
    const StatusCase& c = GetParam();
    CmdWDTIM cmd;
    cmd.pollWhileBusy = c.pollWhileBusy;
    // DIFF marks the caller's request. The reply carries only STATUS, so the two maps cannot be
    // mistaken for each other below.
    ASSERT_EQ(cmd.SetDIFF("+0900"), 0);
    ASSERT_EQ(cmd.ParseResponse(4, Reply("WDTIM", Status(c.status, c.detail))), 0);

    EXPECT_EQ(cmd.CheckStatus(6), c.check);
    if (c.takesReply) {
        EXPECT_EQ(cmd.request, cmd.response);
    } else {
        EXPECT_EQ(cmd.request, (ParamMap{{"DIFF", "+0900"}}));
    }
    EXPECT_EQ(cmd.GetPollInterval(), c.pollInterval);
    // NeedsPoll has to agree with the interval: 1 where the interval is 200, otherwise 0.
    EXPECT_EQ(cmd.NeedsPoll(), c.pollInterval != 0 ? 1 : 0);
}

// Only status 3 with detail 90 and pollWhileBusy set leads to polling. The neighbours 3/0, 3/91
// and 4/90 show that both numbers must match. Just 2/0 and 1/0 replace the request with the reply.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeStatus,
    ::testing::Values(StatusCase{2, 0, true, 0, true, 0}, StatusCase{2, 5, true, 4, false, 0},
                      StatusCase{3, 90, true, 0, false, 200}, StatusCase{3, 90, false, 0, false, 0},
                      StatusCase{3, 0, true, 0, false, 0}, StatusCase{3, 91, true, 0, false, 0},
                      StatusCase{1, 3, true, 0, false, 0}, StatusCase{1, 4, true, 4, false, 0},
                      StatusCase{1, 0, true, 0, true, 0}, StatusCase{4, 90, true, 4, false, 0}));

// The request must survive a busy answer. If the first reply replaced it, the second exchange
// would send STATUS instead of DIFF and DTIME.
TEST(DateTimeCommand, ABusyUnitGetsTheSameRequestAgainEvery200Ms) {
    FixedClock clock(k2024LeapDayEnd);
    CmdWDTIM cmd;
    cmd.clock = &clock;
    ASSERT_EQ(cmd.SetDIFF("+0900"), 0);
    cmd.SetValue("DTIME", "old");

    // Exchanges 0 and 1 answer busy and exchange 2 succeeds, which makes three requests with two
    // waits between them.
    const auto run = cmdtest::Drive(cmd, [](const cmdtest::SentRequest&, std::size_t n) {
        return Reply("WDTIM", n < 2 ? Status(3, 90) : Status(2, 0));
    });

    ASSERT_EQ(run.failedAt, 0);
    ASSERT_EQ(run.sent.size(), 3u);
    const ParamMap expected{{"DIFF", "+0900"}, {"DTIME", "20240229235959"}};
    for (const auto& sent : run.sent) {
        EXPECT_EQ(sent.entries, expected);
    }
    EXPECT_EQ(run.waits, (std::vector<std::uint32_t>{200, 200}));
    // Only the final 2/0 answer replaces the request, so DIFF and DTIME are gone by now.
    EXPECT_EQ(cmd.request, (ParamMap{{"STATUS", "0002:0000"}}));
    EXPECT_EQ(cmd.resultCode(), 20000);
}

// The result code is status times 10000 plus detail, here 1 * 10000 + 3. The answer passes
// CheckStatus, so the run completes after one exchange and the caller has to read the code to
// learn about the power.
TEST(DateTimeCommand, PowerNotConfirmedEndsNormallyWithResult10003) {
    CmdWDTIM cmd;
    const auto run = cmdtest::Drive(
        cmd, [](const cmdtest::SentRequest&, std::size_t) { return Reply("WDTIM", Status(1, 3)); });
    EXPECT_EQ(run.failedAt, 0);
    EXPECT_EQ(run.sent.size(), 1u);
    EXPECT_EQ(cmd.resultCode(), 10003);
}

}  // namespace
}  // namespace vonnet
