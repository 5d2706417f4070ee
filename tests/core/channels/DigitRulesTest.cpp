/*
 * Pins down how an integer count becomes a short number and a unit. ApplyDigitRules picks a rule
 * from the column and the number of decimal digits and returns both parts; FormatByDigitRules
 * joins them into one string. Digits that do not fit are cut, not rounded, so 12345 in hundredths
 * of a lux gives 123.4 and not 123.5. The tables feed one parameterised test, mostly growing a
 * digit at a time so that a change of point or unit shows.
 */
#include "core/channels/DigitRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace vonnet::channels {
namespace {

// The value is a count in the column's smallest step, for example 0.01 lx for Illuminance. Number
// and unit are kept apart, so a wrong unit shows up separately from a misplaced point.
struct DigitCase {
    DigitColumn column;
    std::int32_t value;
    const char* number;
    const char* unit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DigitCase. The column is cast so that it prints as its number.
void PrintTo(const DigitCase& c, std::ostream* out) {
    *out << "column " << static_cast<int>(c.column) << " value " << c.value;
}

class ChannelDigitRulesTest : public testing::TestWithParam<DigitCase> {};

// EXPECT_EQ does not stop the test, so a wrong number still lets the unit be checked and both
// faults appear in one run.
TEST_P(ChannelDigitRulesTest, ChoosesTheRuleByTheNumberOfDigits) {
    const DigitText text = ApplyDigitRules(GetParam().column, GetParam().value);
    EXPECT_EQ(text.number, GetParam().number);
    EXPECT_EQ(text.unit, GetParam().unit);
}

using enum DigitColumn;

// Values 1, 12, 123, ... show where each rule puts the point and where it cuts.
INSTANTIATE_TEST_SUITE_P(Illuminance, ChannelDigitRulesTest,
                         testing::Values(DigitCase{Illuminance, 1, "0.01", "lx"},
                                         DigitCase{Illuminance, 12, "0.12", "lx"},
                                         DigitCase{Illuminance, 123, "1.23", "lx"},
                                         DigitCase{Illuminance, 1234, "12.34", "lx"},
                                         DigitCase{Illuminance, 12345, "123.4", "lx"},
                                         DigitCase{Illuminance, 123456, "1234", "lx"},
                                         DigitCase{Illuminance, 1234567, "12.34", "klx"},
                                         DigitCase{Illuminance, 12345678, "123.4", "klx"},
                                         DigitCase{Illuminance, 123456789, "123456789", "lx"},
                                         DigitCase{Illuminance, 0, "0.00", "lx"}));

// The count is in steps of 0.001 mW/cm2, and zeros are filled in on the left: 12 gives 0.012.
// Seven digits lose the point, as 1234567 is 1234.567 mW/cm2; eight move to the larger unit, as
// 12345678 is 12.345678 W/cm2, cut to 12.34.
INSTANTIATE_TEST_SUITE_P(UvIntensity, ChannelDigitRulesTest,
                         testing::Values(DigitCase{UvIntensity, 1, "0.001", "mW/cm2"},
                                         DigitCase{UvIntensity, 12, "0.012", "mW/cm2"},
                                         DigitCase{UvIntensity, 123, "0.123", "mW/cm2"},
                                         DigitCase{UvIntensity, 1234, "1.234", "mW/cm2"},
                                         DigitCase{UvIntensity, 12345, "12.34", "mW/cm2"},
                                         DigitCase{UvIntensity, 123456, "123.4", "mW/cm2"},
                                         DigitCase{UvIntensity, 1234567, "1234", "mW/cm2"},
                                         DigitCase{UvIntensity, 12345678, "12.34", "W/cm2"},
                                         // Unlisted, but still held to 5 characters.
                                         DigitCase{UvIntensity, 123456789, "12345", "W/cm2"}));

// Here the count is in whole lxh, so up to four digits pass unchanged. 12345 is 12.345 klxh, cut
// to 12.34, and 12345678 is 12.345678 Mlxh. Nine digits match no rule and come back whole with the
// base unit.
INSTANTIATE_TEST_SUITE_P(
    IlluminanceCumulative, ChannelDigitRulesTest,
    testing::Values(DigitCase{IlluminanceCumulative, 1, "1", "lxh"},
                    DigitCase{IlluminanceCumulative, 12, "12", "lxh"},
                    DigitCase{IlluminanceCumulative, 123, "123", "lxh"},
                    DigitCase{IlluminanceCumulative, 1234, "1234", "lxh"},
                    DigitCase{IlluminanceCumulative, 12345, "12.34", "klxh"},
                    DigitCase{IlluminanceCumulative, 123456, "123.4", "klxh"},
                    DigitCase{IlluminanceCumulative, 1234567, "1234", "klxh"},
                    DigitCase{IlluminanceCumulative, 12345678, "12.34", "Mlxh"},
                    DigitCase{IlluminanceCumulative, 123456789, "123456789", "lxh"}));

// The numbers are the same as for UvIntensity in every row, and only the units differ.
INSTANTIATE_TEST_SUITE_P(
    UvIntensityCumulative, ChannelDigitRulesTest,
    testing::Values(DigitCase{UvIntensityCumulative, 1, "0.001", "mW/cm2h"},
                    DigitCase{UvIntensityCumulative, 12, "0.012", "mW/cm2h"},
                    DigitCase{UvIntensityCumulative, 123, "0.123", "mW/cm2h"},
                    DigitCase{UvIntensityCumulative, 1234, "1.234", "mW/cm2h"},
                    DigitCase{UvIntensityCumulative, 12345, "12.34", "mW/cm2h"},
                    DigitCase{UvIntensityCumulative, 123456, "123.4", "mW/cm2h"},
                    DigitCase{UvIntensityCumulative, 1234567, "1234", "mW/cm2h"},
                    DigitCase{UvIntensityCumulative, 12345678, "12.34", "W/cm2h"},
                    DigitCase{UvIntensityCumulative, 123456789, "12345", "W/cm2h"}));

// The count is in steps of 0.1 mV, so 12345 is 1.2345 V, cut to 1.234. From seven digits on the
// plain count returns with an empty unit. The sign is not counted as a digit: -12345 takes the
// five-digit rule, and the cut goes toward zero, giving -1.234 rather than -1.235.
INSTANTIATE_TEST_SUITE_P(Voltage100MicroV, ChannelDigitRulesTest,
                         testing::Values(DigitCase{Voltage100MicroV, 1, "0.1", "mV"},
                                         DigitCase{Voltage100MicroV, 12, "1.2", "mV"},
                                         DigitCase{Voltage100MicroV, 123, "12.3", "mV"},
                                         DigitCase{Voltage100MicroV, 1234, "123.4", "mV"},
                                         DigitCase{Voltage100MicroV, 12345, "1.234", "V"},
                                         DigitCase{Voltage100MicroV, 123456, "12.34", "V"},
                                         DigitCase{Voltage100MicroV, 1234567, "1234567", ""},
                                         DigitCase{Voltage100MicroV, 12345678, "12345678", ""},
                                         DigitCase{Voltage100MicroV, -12345, "-1.234", "V"},
                                         DigitCase{Voltage100MicroV, -5, "-0.5", "mV"}));

// The count is in steps of 0.01 mA, which puts the change to the larger unit at six digits instead
// of five: 123456 is 1.23456 A, cut to 1.234. Seven or eight digits match no rule and get no unit.
INSTANTIATE_TEST_SUITE_P(Current10MicroA, ChannelDigitRulesTest,
                         testing::Values(DigitCase{Current10MicroA, 1, "0.01", "mA"},
                                         DigitCase{Current10MicroA, 12, "0.12", "mA"},
                                         DigitCase{Current10MicroA, 123, "1.23", "mA"},
                                         DigitCase{Current10MicroA, 1234, "12.34", "mA"},
                                         DigitCase{Current10MicroA, 12345, "123.4", "mA"},
                                         DigitCase{Current10MicroA, 123456, "1.234", "A"},
                                         DigitCase{Current10MicroA, 1234567, "1234567", ""},
                                         DigitCase{Current10MicroA, 12345678, "12345678", ""},
                                         DigitCase{Current10MicroA, 5, "0.05", "mA"},
                                         DigitCase{Current10MicroA, -123456, "-1.234", "A"}));

// An empty unit must not leave a trailing blank, as 1234567 in Voltage100MicroV shows even with
// the unit asked for. Leaving the unit off does not undo the scaling: 1234567 in Illuminance still
// gives 12.34, the number that belongs to klx.
TEST(ChannelDigitRules, PutsABlankBeforeTheUnitOnlyWhenThereIsOne) {
    EXPECT_EQ(FormatByDigitRules(Illuminance, 123456, true), "1234 lx");
    EXPECT_EQ(FormatByDigitRules(Illuminance, 1234567, true), "12.34 klx");
    EXPECT_EQ(FormatByDigitRules(Voltage100MicroV, -12345, true), "-1.234 V");
    EXPECT_EQ(FormatByDigitRules(Current10MicroA, 5, true), "0.05 mA");
    EXPECT_EQ(FormatByDigitRules(Illuminance, 1234567, false), "12.34");
    EXPECT_EQ(FormatByDigitRules(Voltage100MicroV, 1234567, true), "1234567");
}

// Negating INT32_MIN overflows a 32-bit int, so the magnitude 2147483648 needs a wider or unsigned
// type. It has ten digits, so no rule applies and no unit follows.
TEST(ChannelDigitRules, TakesTheMagnitudeOfTheMostNegativeValue) {
    EXPECT_EQ(FormatByDigitRules(Voltage100MicroV, INT32_MIN, true), "-2147483648");
}

}  // namespace
}  // namespace vonnet::channels
