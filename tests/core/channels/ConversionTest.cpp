#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "core/channels/ChannelTypeRegistry.h"

namespace vonnet {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// A raw with its value in the type's integer unit and in display units; every column
// converts into every other both ways.
struct RoundTripCase {
    std::int32_t code;
    std::int32_t raw;
    std::int32_t integer;
    double real;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << "code " << c.code << " raw 0x" << std::hex << c.raw;
}

class ChannelRoundTripTest : public testing::TestWithParam<RoundTripCase> {
  protected:
    const VxChTypeBase& type() const { return ChannelTypeFor(GetParam().code); }
};

TEST_P(ChannelRoundTripTest, IntegerValue) {
    EXPECT_EQ(type().ToInteger(GetParam().raw), GetParam().integer);
    EXPECT_EQ(type().FromInteger(GetParam().integer), GetParam().raw);
}

TEST_P(ChannelRoundTripTest, RealValue) {
    EXPECT_DOUBLE_EQ(type().ToReal(GetParam().raw), GetParam().real);
    EXPECT_EQ(type().FromReal(GetParam().real), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, ChannelRoundTripTest,
    testing::Values(
        RoundTripCase{13, 1253, 253, 25.3}, RoundTripCase{13, 995, -5, -0.5},
        RoundTripCase{13, 1000, 0, 0.0}, RoundTripCase{13, 0xF93E, -2730, -273.0},
        RoundTripCase{13, 11000, 10000, 1000.0}, RoundTripCase{14, 1000, 320, 32.0},
        RoundTripCase{14, 1253, 775, 77.5}, RoundTripCase{14, 995, 311, 31.1},
        RoundTripCase{14, 994, 309, 30.9}, RoundTripCase{14, 0xF93E, -4594, -459.4},
        RoundTripCase{14, 11000, 18320, 1832.0}, RoundTripCase{208, 1655, 655, 65.5},
        RoundTripCase{208, 0, -1000, -100.0}, RoundTripCase{209, 1655, 655, 65.5},
        RoundTripCase{65, 10132, 10132, 1013.2}, RoundTripCase{65, 61165, 61165, 6116.5},
        RoundTripCase{65, 0, 0, 0.0}, RoundTripCase{73, 0x1FFF, 8190, 81.9},
        RoundTripCase{73, 0x5F12, 123456, 1234.56}, RoundTripCase{73, 0xDA4D, 21602304, 216023.04},
        RoundTripCase{73, 29, 29, 0.29}, RoundTripCase{85, 5, 5, 0.005},
        RoundTripCase{85, 0x99E7, 1297920, 1297.92}, RoundTripCase{329, 0x5ABC, 87936, 87936.0},
        RoundTripCase{329, 0xFABE, 90112000, 90112000.0},
        RoundTripCase{341, 0x5ABC, 87936, 0.087936},
        RoundTripCase{341, 0xEEED, 62603264, 62.603264}, RoundTripCase{77, 1234, 1234, 1234.0},
        RoundTripCase{78, 0xEFFF, 61439, 61439.0}, RoundTripCase{352, 0x3FFF, 16383, 16383.0},
        RoundTripCase{352, 0, 0, 0.0}, RoundTripCase{384, 0x4005, -5, -0.005},
        RoundTripCase{384, 0x3FFF, 16383, 16.383}, RoundTripCase{384, 0x7FFF, -16383, -16.383},
        RoundTripCase{384, 0, 0, 0.0}, RoundTripCase{146, 0xA3F2, -12344, -1234.4},
        RoundTripCase{146, 0x7FFF, 524160, 52416.0}, RoundTripCase{146, 0xF000, -524288, -52428.8},
        RoundTripCase{146, 5, 5, 0.5}, RoundTripCase{146, 0x8FFF, -1, -0.1},
        RoundTripCase{129, 5, 5, 0.05}, RoundTripCase{129, 0x1800, 4096, 40.96},
        RoundTripCase{129, 0x9800, -4096, -40.96}, RoundTripCase{66, 400, 400, 400.0},
        RoundTripCase{66, 0x8FFF, -1, -1.0}, RoundTripCase{999, 0xFFFF, 65535, 65535.0},
        RoundTripCase{999, 0, 0, 0.0}));

struct IntegerCase {
    std::int32_t code;
    std::int32_t value;
    std::int32_t raw;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << "code " << c.code << " value " << c.value;
}

class ChannelFromIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ChannelFromIntegerTest, EncodesTheValue) {
    EXPECT_EQ(ChannelTypeFor(GetParam().code).FromInteger(GetParam().value), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ChannelFromIntegerTest,
    testing::Values(
        // Offset tenths; results keep to 16 bits even at the ends of the int range.
        IntegerCase{13, -1001, 0xFFFF}, IntegerCase{13, kIntMax, 0x03E7},
        // °F tenths give the smallest raw that reaches them: 321 needs 0.1 °C more.
        IntegerCase{14, 321, 1001}, IntegerCase{14, 322, 1002}, IntegerCase{14, kIntMax, 0x74FD},
        IntegerCase{14, kIntMin, 0x9170},
        // Unsigned exponent/mantissa drops the low bits that do not fit.
        IntegerCase{73, 4095, 0x0FFF}, IntegerCase{73, 4096, 0x1800}, IntegerCase{73, 4097, 0x1800},
        IntegerCase{73, 8191, 0x1FFF}, IntegerCase{73, -5, 0}, IntegerCase{73, 4095 << 15, 0xFFFF},
        // Too large for exponent 15: held at the top instead of wrapping round.
        IntegerCase{73, 4096 << 15, 0xFFFF}, IntegerCase{329, kIntMax, 0xFFFF},
        // Signed exponent/mantissa: the mantissa of a negative value is its complement.
        IntegerCase{146, -1, 0x8FFF}, IntegerCase{146, -4095, 0x8001},
        IntegerCase{146, -4096, 0x9800}, IntegerCase{146, -4097, 0x9800},
        IntegerCase{146, 4097, 0x1800}, IntegerCase{146, -524160, 0xF001},
        IntegerCase{146, 524160, 0x7FFF},
        // Beyond exponent 7 the value is out of range: 0xF000.
        IntegerCase{146, 524288, 0xF000}, IntegerCase{146, -524288, 0xF000},
        IntegerCase{129, 1 << 20, 0xF000}, IntegerCase{66, kIntMax, 0xF000},
        IntegerCase{66, kIntMin, 0xF000},
        // Sign and 14-bit magnitude.
        IntegerCase{384, -16383, 0x7FFF}, IntegerCase{384, -1, 0x4001},
        IntegerCase{384, 16384, 0x0000}, IntegerCase{384, kIntMin, 0x4000},
        // Plain raws are the value's low 16 bits.
        IntegerCase{65, 0x12345, 0x2345}, IntegerCase{77, -1, 0xFFFF}, IntegerCase{999, 65536, 0}));

struct RealCase {
    std::int32_t code;
    double value;
    std::int32_t raw;
};

void PrintTo(const RealCase& c, std::ostream* out) {
    *out << "code " << c.code << " value " << c.value;
}

class ChannelFromRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(ChannelFromRealTest, FloorsAfterAddingATenthOfTheIntegerUnit) {
    EXPECT_EQ(ChannelTypeFor(GetParam().code).FromReal(GetParam().value), GetParam().raw);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rounding, ChannelFromRealTest,
    testing::Values(
        // floor, not truncation: -0.55 °C is below -0.5 °C.
        RealCase{13, 25.35, 1253}, RealCase{13, -0.55, 994}, RealCase{13, 25.291, 1253},
        RealCase{14, 77.55, 1253}, RealCase{14, 32.1, 1001}, RealCase{73, 81.905, 0x1FFF},
        RealCase{85, 0.0055, 5}, RealCase{341, 0.0000055, 5}, RealCase{77, 41.95, 42},
        RealCase{77, 41.85, 41}, RealCase{384, -0.0055, 0x4006}, RealCase{146, -0.15, 0x8FFE},
        // The unknown type truncates toward zero and keeps 16 bits.
        RealCase{999, -1.7, 0xFFFF}, RealCase{999, 1.7, 1}, RealCase{999, 65536.9, 0},
        // Values no integer can hold are held at the ends of the 32-bit range, NaN as 0.
        RealCase{13, kNaN, 1000}, RealCase{73, 1e300, 0xFFFF}, RealCase{73, -kInfinity, 0},
        RealCase{66, kInfinity, 0xF000}, RealCase{999, kNaN, 0}, RealCase{999, 1e300, 0xFFFF}));

}  // namespace
}  // namespace vonnet
