// The durations --after takes: whole milliseconds from 0 to an hour, in ms, s, m or h, and
// the words a refusal uses.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "emulator/cli/AfterOption.h"

namespace vonnet::emu::cli {
namespace {

// Checks a parser that returns its refusal as text, empty on success, and hands the value back
// through a reference. Each row of the table pairs a text with either the milliseconds expected or
// the exact refusal, and one parameterised test runs them all. A separate test covers AfterOf,
// which returns the span directly.
struct Duration {
    std::string text;
    long long milliseconds = -1;  // the value taken, or -1
    std::string refusal;          // the message when refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Duration. The quotes make an empty text or a trailing blank visible in a failure.
void PrintTo(const Duration& duration, std::ostream* out) {
    *out << "'" << duration.text << "'";
}

class DurationTest : public ::testing::TestWithParam<Duration> {};

TEST_P(DurationTest, TakesWholeMillisecondsUpToAnHour) {
    const Duration& expected = GetParam();
    // No row expects -7, so a refusal that still wrote to the span would be noticed.
    std::chrono::milliseconds span(-7);
    const std::string refusal = ParseDuration(expected.text, span);
    EXPECT_EQ(refusal, expected.refusal);
    // Zero is a valid result, so only a negative value marks a row as refused.
    if (expected.milliseconds >= 0) {
        EXPECT_EQ(span.count(), expected.milliseconds);
    } else {
        EXPECT_EQ(span.count(), -7) << "left as it was";
    }
}

std::string NotADuration(const std::string& text) {
    return "'" + text +
           "' is not a duration (a number and ms, s, m or h, such as 500ms or 1.5s; or 0)";
}

// Fractions count when they come to whole milliseconds: 1.25m is 1.25 × 60,000 = 75,000, but
// 0.000000125h is 0.45 ms and is refused, not rounded. The hour itself is allowed and 3600001ms,
// one more, is not. A bare "0" needs no unit, yet "00" and "5" do. Extra zeros before the number
// or at the end of its fraction change nothing, while blanks, signs and capital units are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTest,
    ::testing::Values(
        Duration{"0", 0, ""}, Duration{"0ms", 0, ""}, Duration{"0.0s", 0, ""},
        Duration{"500ms", 500, ""}, Duration{"2s", 2000, ""}, Duration{"1.5s", 1500, ""},
        Duration{"0.001s", 1, ""}, Duration{"1.25m", 75'000, ""}, Duration{"2m", 120'000, ""},
        Duration{"0.5h", 1'800'000, ""}, Duration{"1h", 3'600'000, ""},
        Duration{"3600s", 3'600'000, ""}, Duration{"3600000ms", 3'600'000, ""},
        Duration{"007s", 7000, ""},
        Duration{"3600001ms", -1, "'3600001ms' is longer than the hour a plug or unplug may wait"},
        Duration{"60.001m", -1, "'60.001m' is longer than the hour a plug or unplug may wait"},
        Duration{"2h", -1, "'2h' is longer than the hour a plug or unplug may wait"},
        Duration{"999999999h", -1,
                 "'999999999h' is longer than the hour a plug or unplug may wait"},
        Duration{"1.5ms", -1, "'1.5ms' is not a whole number of milliseconds"},
        Duration{"0.0001s", -1, "'0.0001s' is not a whole number of milliseconds"},
        Duration{"0.1h", 360'000, ""},
        Duration{"0.0000001h", -1, "'0.0000001h' is not a whole number of milliseconds"},
        Duration{"", -1, NotADuration("")}, Duration{"5", -1, NotADuration("5")},
        Duration{"00", -1, NotADuration("00")}, Duration{"5x", -1, NotADuration("5x")},
        Duration{"5 s", -1, NotADuration("5 s")}, Duration{"5S", -1, NotADuration("5S")},
        Duration{"-1s", -1, NotADuration("-1s")}, Duration{"+1s", -1, NotADuration("+1s")},
        Duration{"s", -1, NotADuration("s")}, Duration{"1.s", -1, NotADuration("1.s")},
        Duration{".5s", -1, NotADuration(".5s")}, Duration{"1.2.3s", -1, NotADuration("1.2.3s")},
        Duration{"1e3ms", -1, NotADuration("1e3ms")}, Duration{"2sec", -1, NotADuration("2sec")},
        Duration{"1000000000ms", -1,
                 "'1000000000ms' is longer than the hour a plug or unplug may wait"},
        Duration{"0000000000001s", 1000, ""}, Duration{"1.0000000000000s", 1000, ""},
        Duration{"0.0000000001s", -1, "'0.0000000001s' is not a whole number of milliseconds"},
        Duration{"0.000000125h", -1, "'0.000000125h' is not a whole number of milliseconds"},
        Duration{"1s ", -1, NotADuration("1s ")}));

// Empty text means no delay here, although ParseDuration refuses it in the table above. Other
// texts give the same values as there, 1.5s being 1500.
TEST(AfterOptionTest, AnOptionNotGivenWaitsNothing) {
    EXPECT_EQ(AfterOf("").count(), 0);
    EXPECT_EQ(AfterOf("1.5s").count(), 1500);
    EXPECT_EQ(AfterOf("0").count(), 0);
}

}  // namespace
}  // namespace vonnet::emu::cli
