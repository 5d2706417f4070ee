/*
 * Checks how two numbers and a unit, stored as lines of text, become a shown formula such as
 * "y=2x-1 [mV]". The suites go from the parts to the whole: the cut of a double to a few
 * significant digits, the syntax of a number, the split into lines, then the finished text by
 * channel. The parts meet in the formula, whose slope and offset are themselves such cut numbers.
 * Texts are compared exactly, so a change in rounding, zero stripping or sign shows up here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/grid/ScaleFormula.h"
#include "core/grid/SignificantNumber.h"

namespace vonnet {
namespace {

struct SignificantCase {
    double value;
    const char* fixed;
    const char* scientific;
    double cut;  // the value after cutting to five digits
};

class SignificantNumberTest : public ::testing::TestWithParam<SignificantCase> {};

TEST_P(SignificantNumberTest, CutsToFiveDigitsAndFormsBothTexts) {
    const SignificantCase& c = GetParam();
    const SignificantNumber number(c.value);
    EXPECT_EQ(number.fixed(), c.fixed);
    EXPECT_EQ(number.scientific(), c.scientific);
    // value() gives the number after the cut, not the argument: 98.76543 comes back as 98.765.
    EXPECT_DOUBLE_EQ(number.value(), c.cut);
    // The number was built from the value alone, so these two checks pin the defaults: five
    // digits, with trailing zeros stripped.
    EXPECT_EQ(number.digits(), 5);
    EXPECT_TRUE(number.stripZeros());
}

// Six digits are formed, then the last is dropped: 1.234567 becomes 1.23457 and then 1.2345, where
// plain rounding to five would give 1.2346. Places lost before the decimal point are filled with
// zeros, so 123456789 shows as 123450000. Negative zero loses its sign in both texts.
INSTANTIATE_TEST_SUITE_P(
    Values, SignificantNumberTest,
    ::testing::Values(SignificantCase{1000, "1000", "+1.0000e+003", 1000},
                      SignificantCase{0.5, "0.5", "+5.0000e-001", 0.5},
                      SignificantCase{0, "0", "+0.0000e+000", 0},
                      SignificantCase{2.5, "2.5", "+2.5000e+000", 2.5},
                      // The sixth digit is rounded first by the exponent form, then dropped: cut,
                      // not rounded, to five.
                      SignificantCase{1.234567, "1.2345", "+1.2345e+000", 1.2345},
                      SignificantCase{98.76543, "98.765", "+9.8765e+001", 98.765},
                      SignificantCase{-1, "-1", "-1.0000e+000", -1},
                      SignificantCase{-0.0, "0", "+0.0000e+000", 0},
                      SignificantCase{123456789, "123450000", "+1.2345e+008", 123450000},
                      SignificantCase{0.000123456, "0.00012345", "+1.2345e-004", 0.00012345},
                      SignificantCase{6.25, "6.25", "+6.2500e+000", 6.25},
                      SignificantCase{-25, "-25", "-2.5000e+001", -25}));

TEST(SignificantNumber, KeepsZerosWhenNotStripping) {
    const SignificantNumber number(2.5, 5, false);
    EXPECT_EQ(number.fixed(), "2.5000");
}

TEST(SignificantNumber, FewerDigits) {
    EXPECT_EQ(SignificantNumber(1.9999, 1).fixed(), "2");  // %+.1e rounds to 2.0 first
    EXPECT_EQ(SignificantNumber(1.234, 2).fixed(), "1.2");
    // A count of zero is raised to one, so there is at least one digit left to show.
    EXPECT_EQ(SignificantNumber(1.234, 0).digits(), 1);
}

TEST(SignificantNumber, NonFiniteValuesKeepTheirName) {
    const SignificantNumber infinite(std::numeric_limits<double>::infinity());
    EXPECT_EQ(infinite.fixed(), "inf");
    EXPECT_EQ(SignificantNumber(-std::numeric_limits<double>::infinity()).fixed(), "-inf");
    EXPECT_EQ(SignificantNumber(std::numeric_limits<double>::quiet_NaN()).fixed(), "nan");
}

TEST(SignificantNumber, ExtremeMagnitudesFitTheirTexts) {
    // The sixth digit rounds the value to 1.79769e+308 and the cut leaves 1.7976e+308, which stays
    // within the range of a double; 1.7977e+308, the result of rounding to five digits, would not.
    const SignificantNumber large(std::numeric_limits<double>::max());
    EXPECT_EQ(large.scientific(), "+1.7976e+308");
    EXPECT_EQ(large.fixed().size(), 309u);
    EXPECT_EQ(large.fixed().substr(0, 5), "17976");
    const SignificantNumber tiny(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.scientific(), "+4.9406e-324");
    // "0." and the 328 decimals that reach the fifth significant digit.
    EXPECT_EQ(tiny.fixed().size(), 330u);
    EXPECT_EQ(tiny.fixed().substr(0, 6), "0.0000");
}

struct NumberCase {
    const char* text;
    bool valid;
};

class FormulaNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormulaNumberTest, FollowsTheNumberSyntax) {
    EXPECT_EQ(IsFormulaNumber(GetParam().text), GetParam().valid) << GetParam().text;
}

// The whole text must match: an optional sign, digits, an optional fraction with digits on both
// sides of the point, and an optional exponent that has digits of its own. Extra leading zeros
// pass in a plain integer or before an exponent, as in 007 and 01e3, but fail in front of a
// fraction, as in 01.5.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormulaNumberTest,
    ::testing::Values(NumberCase{"1", true}, NumberCase{"+1", true}, NumberCase{"-25", true},
                      NumberCase{"6.25", true}, NumberCase{"0.001", true}, NumberCase{"1e3", true},
                      NumberCase{"1E-3", true}, NumberCase{"-2.5e+10", true},
                      NumberCase{"007", true}, NumberCase{"01e3", true}, NumberCase{"00.5", false},
                      NumberCase{"01.5", false}, NumberCase{"10.5", true}, NumberCase{"", false},
                      NumberCase{"+", false}, NumberCase{"-", false}, NumberCase{".5", false},
                      NumberCase{"5.", false}, NumberCase{"1e", false}, NumberCase{"1e+", false},
                      NumberCase{" 1", false}, NumberCase{"1 ", false}, NumberCase{"1,5", false},
                      NumberCase{"0x10", false}, NumberCase{"inf", false},
                      NumberCase{"1.2.3", false}, NumberCase{"++1", false}));

// The number of lines is the number of feeds plus one, except that an empty text has none.
TEST(FormulaLines, SplitsAtEveryLineFeed) {
    EXPECT_EQ(SplitFormulaLines(""), std::vector<std::string>{});
    EXPECT_EQ(SplitFormulaLines("a"), std::vector<std::string>{"a"});
    EXPECT_EQ(SplitFormulaLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    // The empty fourth line matters: it lets a formula with nothing after its last feed still have
    // a unit line, though an empty one.
    EXPECT_EQ(SplitFormulaLines("1\n0\n1\n"), (std::vector<std::string>{"1", "0", "1", ""}));
    EXPECT_EQ(SplitFormulaLines("\n"), (std::vector<std::string>{"", ""}));
}

// text holds groups of four lines: slope, offset, a switch that turns the conversion on when it
// reads as non-zero, and the unit.
struct FormulaCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* text;
    ScaleChannel channel;
    const char* shown;
};

class ScaleFormulaTextTest : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(ScaleFormulaTextTest, ShowsTheFormulaOrNoConversion) {
    // A switch that reads as zero, or fewer than four lines, gives the no-conversion text, and so
    // do two empty number lines. A single slope or offset without a value does not: both then fall
    // back to 1 and 0, and the unit is kept.
    EXPECT_EQ(ScaleFormulaText(GetParam().text, GetParam().channel), GetParam().shown);
}

// The switch is read from its leading digits, so " 7th" counts as 7 and x as 0. An offset of zero
// is left out, hence 1e-400 gives y=2x, but a zero slope is shown as 0x. Voltage slopes are
// multiplied by 1000 even after the fallback: 0.0004 shows as 0.4x and an invalid slope as 1000x.
// Pulse channel 2 takes lines five to eight when there are eight; with seven or four it shares the
// first group.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScaleFormulaTextTest,
    ::testing::Values(
        FormulaCase{"SlopeAndNegativeOffset", "2\n-1\n1\nmV", ScaleChannel::Current, "y=2x-1 [mV]"},
        FormulaCase{"Identity", "1\n0\n1\nmA", ScaleChannel::Current, "y=x [mA]"},
        FormulaCase{"PositiveOffset", "6.25\n25\n1\n%", ScaleChannel::Current, "y=6.25x+25 [%]"},
        FormulaCase{"SlopeMinusOne", "-1\n0\n1\nA", ScaleChannel::Current, "y=-1x [A]"},
        FormulaCase{"CutToFiveDigits", "1.234567\n98.76543\n1\nkPa", ScaleChannel::Current,
                    "y=1.2345x+98.765 [kPa]"},
        FormulaCase{"ExponentNumbers", "1e3\n-2.5E-1\n1\nL", ScaleChannel::Current,
                    "y=1000x-0.25 [L]"},
        FormulaCase{"EmptyUnitAfterFinalFeed", "3\n0\n1\n", ScaleChannel::Current, "y=3x []"},
        FormulaCase{"ExtraLinesIgnored", "2\n1\n1\nm\nextra", ScaleChannel::Current, "y=2x+1 [m]"},
        FormulaCase{"ThirdLineZero", "2\n-1\n0\nmV", ScaleChannel::Current, "変換しない"},
        FormulaCase{"ThirdLineNotANumber", "2\n-1\nx\nmV", ScaleChannel::Current, "変換しない"},
        FormulaCase{"ThirdLineLeadingDigits", "2\n-1\n 7th\nmV", ScaleChannel::Current,
                    "y=2x-1 [mV]"},
        FormulaCase{"ThreeLines", "2\n-1\n1", ScaleChannel::Current, "変換しない"},
        FormulaCase{"Empty", "", ScaleChannel::Current, "変換しない"},
        FormulaCase{"StartsWithTwoFeeds", "\n\n1\nmV", ScaleChannel::Current, "変換しない"},
        // One empty number line leaves both at 1 and 0.
        FormulaCase{"EmptySlopeLine", "\n5\n1\nmV", ScaleChannel::Current, "y=x [mV]"},
        FormulaCase{"OffsetNotANumber", "2\nabc\n1\nmV", ScaleChannel::Current, "y=x [mV]"},
        FormulaCase{"LeadingZeroFraction", "01.5\n2\n1\nmV", ScaleChannel::Current, "y=x [mV]"},
        FormulaCase{"BeyondDouble", "1e999\n2\n1\nmV", ScaleChannel::Current, "y=x [mV]"},
        // At the edges of the double's range: a number too small for it is 0, one too large
        // has no value.
        FormulaCase{"OffsetUnderflows", "2\n1e-400\n1\nmA", ScaleChannel::Current, "y=2x [mA]"},
        FormulaCase{"NegativeOffsetUnderflows", "2\n-1e-400\n1\nmA", ScaleChannel::Current,
                    "y=2x [mA]"},
        FormulaCase{"SlopeUnderflows", "1e-400\n3\n1\nmA", ScaleChannel::Current, "y=0x+3 [mA]"},
        FormulaCase{"BelowSmallestSubnormal", "2\n2e-324\n1\nmA", ScaleChannel::Current,
                    "y=2x [mA]"},
        FormulaCase{"UnderflowByFraction", "2\n0.1e-323\n1\nmA", ScaleChannel::Current,
                    "y=2x [mA]"},
        FormulaCase{"UnderflowDespiteIntegerDigits", "2\n100e-402\n1\nmA", ScaleChannel::Current,
                    "y=2x [mA]"},
        FormulaCase{"UnderflowWithHugeExponent", "2\n1e-99999999999999999999\n1\nmA",
                    ScaleChannel::Current, "y=2x [mA]"},
        FormulaCase{"JustPastLargestDouble", "2\n1.8e308\n1\nmA", ScaleChannel::Current,
                    "y=x [mA]"},
        FormulaCase{"OverflowByIntegerDigits", "2\n20e307\n1\nmA", ScaleChannel::Current,
                    "y=x [mA]"},
        FormulaCase{"OverflowWithHugeExponent", "2\n1e99999999999999999999\n1\nmA",
                    ScaleChannel::Current, "y=x [mA]"},
        FormulaCase{"ZeroWithHugeExponent", "2\n0e99999\n1\nmA", ScaleChannel::Current,
                    "y=2x [mA]"},
        // The voltage model's slope is per mV.
        FormulaCase{"VoltageSlopeTimes1000", "0.001\n0\n1\nV", ScaleChannel::Voltage, "y=x [V]"},
        FormulaCase{"VoltageSlope", "0.0004\n0\n1\nm", ScaleChannel::Voltage, "y=0.4x [m]"},
        FormulaCase{"VoltageInvalidKeepsFactor", "x\n0\n1\nm", ScaleChannel::Voltage,
                    "y=1000x [m]"},
        FormulaCase{"PulseChannel1OfTwo", "0.5\n0\n1\nL\n0.0005\n0\n1\nm3",
                    ScaleChannel::PulseChannel1, "y=0.5x [L]"},
        FormulaCase{"PulseChannel2OfTwo", "0.5\n0\n1\nL\n0.0005\n0\n1\nm3",
                    ScaleChannel::PulseChannel2, "y=0.0005x [m3]"},
        FormulaCase{"PulseChannel2SharesFourLines", "0.5\n0\n1\nL", ScaleChannel::PulseChannel2,
                    "y=0.5x [L]"},
        FormulaCase{"PulseChannel2SevenLines", "0.5\n0\n1\nL\n2\n0\n1", ScaleChannel::PulseChannel2,
                    "y=0.5x [L]"},
        FormulaCase{"PulseChannel2Off", "0.5\n0\n1\nL\n2\n0\n0\nm3", ScaleChannel::PulseChannel2,
                    "変換しない"},
        FormulaCase{"PulseChannel2EmptyFirstLines", "0.5\n0\n1\nL\n\n\n1\nm3",
                    ScaleChannel::PulseChannel2, "変換しない"}),
    [](const ::testing::TestParamInfo<FormulaCase>& param) { return param.param.name; });

TEST(ScaleFormula, KeepsTheThirdLineAndStartsAsIdentity) {
    const ScaleFormula fresh;
    EXPECT_EQ(fresh.slope.value(), 1.0);
    EXPECT_EQ(fresh.offset.value(), 0.0);
    EXPECT_EQ(FormatScaleFormula(fresh), "y=x []");

    // 42 shows that the third line is stored as the number read, not reduced to on or off.
    const auto formula = ReadScaleFormula("2\n-1\n42\nmV", ScaleChannel::Current);
    // The optional is dereferenced below, so the test has to stop here when nothing was read.
    ASSERT_TRUE(formula.has_value());
    EXPECT_EQ(formula->mode, 42);
    EXPECT_EQ(formula->unit, "mV");
    EXPECT_EQ(formula->slope.fixed(), "2");
    EXPECT_EQ(formula->offset.fixed(), "-1");
}

}  // namespace
}  // namespace vonnet
