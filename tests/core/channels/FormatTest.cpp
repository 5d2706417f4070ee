/*
 * Follows a raw value to its display text. FormatChannelValue takes a type code and a raw and adds
 * the unit; Format, called on the type that ChannelTypeFor returns, lets the caller leave the unit
 * off. Both must give ---- for a raw the type counts as missing, while an unknown code falls back
 * to the plain number. Each path has its own table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/channels/ChannelTypeRegistry.h"

namespace vonnet {
namespace {

struct FormatCase {
    std::int32_t code;
    std::int32_t raw;
    const char* text;
};

// Hex keeps the sign and exponent bits of a failing raw readable, which decimal would hide.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << "code " << c.code << " raw 0x" << std::hex << c.raw;
}

class FormatChannelValueTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatChannelValueTest, GivesTheTextWithItsUnit) {
    EXPECT_EQ(FormatChannelValue(GetParam().code, GetParam().raw), GetParam().text);
}

// In offset tenths 1000 stands for zero: 1253 - 1000 = 253, shown as 25.3. 0x304E5 keeps only
// 0x04E5, which is 1253. 0xF93E is read as the signed value -1730, and -1730 - 1000 = -2730. Whole
// percent is cut toward zero, so 985, which is -1.5, gives -1. In the signed exponent types 0xA3F2
// splits into sign 1, exponent 2 and low bits 0x3F2, and the mantissa is 0x1000 - 0x3F2 = 3086.
INSTANTIATE_TEST_SUITE_P(
    EveryType, FormatChannelValueTest,
    testing::Values(
        // °C in offset tenths.
        FormatCase{13, 1253, "25.3 °C"}, FormatCase{13, 995, "-0.5 °C"},
        FormatCase{13, 0xEEEE, "----"}, FormatCase{13, 0xF93E, "-273.0 °C"},
        FormatCase{13, 11000, "1000.0 °C"},
        // Only the low 16 bits of a raw count.
        FormatCase{13, 0x304E5, "25.3 °C"},
        // °F from the same raws.
        FormatCase{14, 1000, "32.0 °F"}, FormatCase{14, 1253, "77.5 °F"},
        FormatCase{14, 994, "30.9 °F"},  // floor(-10.8) = -11, not -10
        FormatCase{14, 0, "-148.0 °F"}, FormatCase{14, 0xEEEE, "----"},
        // Humidity: whole percent, or with tenths.
        FormatCase{208, 1655, "65 %"}, FormatCase{208, 1659, "65 %"}, FormatCase{208, 985, "-1 %"},
        FormatCase{208, 0xEEEE, "----"}, FormatCase{209, 1655, "65.5 %"},
        FormatCase{209, 0xEEEE, "----"},
        // Pressure: plain tenths.
        FormatCase{65, 10132, "1013.2 hPa"}, FormatCase{65, 5, "0.5 hPa"},
        FormatCase{65, 0xEEEE, "----"},
        // Illuminance family: exponent/mantissa through the digit rules.
        FormatCase{73, 0x1FFF, "81.90 lx"},   // 4095 << 1 = 8190
        FormatCase{73, 0x5F12, "1234 lx"},    // 3858 << 5 = 123456
        FormatCase{73, 0xDA4D, "216.0 klx"},  // 2637 << 13 = 21602304
        FormatCase{73, 0xEEEE, "----"}, FormatCase{85, 5, "0.005 mW/cm2"},
        FormatCase{85, 0x99E7, "1297 mW/cm2"}, FormatCase{85, 0xEEEE, "----"},
        FormatCase{329, 0x5ABC, "87.93 klxh"},  // 2748 << 5 = 87936
        FormatCase{329, 0xEEEE, "62.61 Mlxh"},  // 3822 << 14; never missing
        FormatCase{341, 5, "0.005 mW/cm2h"}, FormatCase{341, 0xEEEE, "62.61 W/cm2h"},
        // Pulses and the LW62 inputs.
        FormatCase{77, 1234, "1234 pulse"}, FormatCase{78, 0xEFFF, "61439 pulse"},
        FormatCase{77, 0xF002, "----"}, FormatCase{78, 0xF002, "----"},
        FormatCase{352, 100, "100 pulse"}, FormatCase{352, 0x8000, "----"},
        FormatCase{384, 0x4005, "-5 mV"}, FormatCase{384, 0x3FFF, "16383 mV"},
        FormatCase{384, 0x8001, "----"},
        // Signed exponent/mantissa types.
        FormatCase{146, 0xA3F2, "-1.234 V"},  // -(3086 << 2) = -12344
        FormatCase{146, 0xF003, "-52.39 V"},  // -(4093 << 7) = -523904
        FormatCase{146, 0xF001, "----"}, FormatCase{146, 0xF002, "----"},
        FormatCase{146, 0xF00F, "----"}, FormatCase{129, 5, "0.05 mA"},
        FormatCase{129, 0x8FFF, "-0.01 mA"}, FormatCase{129, 0xF00F, "----"},
        FormatCase{66, 400, "400 ppm"}, FormatCase{66, 0x8FFF, "-1 ppm"},
        FormatCase{66, 0xF010, "-522240 ppm"},  // -(4080 << 7), just outside the missing range
        FormatCase{66, 0xF005, "----"}, FormatCase{66, 0xF000, "----"},
        // Unknown codes: the plain raw without a unit.
        FormatCase{999, 0xFFFF, "65535"}, FormatCase{0, 0xEEEE, "61166"},
        FormatCase{-1, 0x1FFFF, "65535"}));

struct BareCase {
    std::int32_t code;
    std::int32_t raw;
    const char* text;
};

class ChannelFormatWithoutUnitTest : public testing::TestWithParam<BareCase> {};

TEST_P(ChannelFormatWithoutUnitTest, LeavesTheUnitOff) {
    // The string starts non-empty so that a Format which appended, or left it alone, would fail.
    std::string text = "left over";
    ChannelTypeFor(GetParam().code).Format(GetParam().raw, false, text);
    EXPECT_EQ(text, GetParam().text);
}

// One raw under two codes shows the scales apart: 0x5ABC is 2748 << 5 = 87936, which is 879.36 lx
// for 73 but 87936 lxh for 329, hence 879.3 and 87.93. Missing values read the same with or
// without a unit.
INSTANTIATE_TEST_SUITE_P(
    EveryFormatStyle, ChannelFormatWithoutUnitTest,
    testing::Values(BareCase{13, 1253, "25.3"}, BareCase{14, 1253, "77.5"},
                    BareCase{208, 1655, "65"}, BareCase{209, 1655, "65.5"},
                    BareCase{65, 10132, "1013.2"}, BareCase{73, 0x5ABC, "879.3"},
                    BareCase{85, 5, "0.005"}, BareCase{329, 0x5ABC, "87.93"},
                    BareCase{341, 5, "0.005"}, BareCase{77, 12, "12"}, BareCase{352, 12, "12"},
                    BareCase{384, 0x400C, "-12"}, BareCase{146, 0xA3F2, "-1.234"},
                    BareCase{129, 5, "0.05"}, BareCase{66, 0x8FFF, "-1"}, BareCase{999, 7, "7"},
                    BareCase{13, 0xEEEE, "----"}, BareCase{66, 0xF00F, "----"}));

}  // namespace
}  // namespace vonnet
