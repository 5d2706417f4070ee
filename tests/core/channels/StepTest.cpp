/*
 * Checks how channel types step a 16-bit raw value to its next higher or lower neighbour. One
 * suite compares the exact raws from StepUp and StepDown with expectations written by hand, around
 * zero, at the ends and across exponent boundaries. The other works out the expected neighbours by
 * decoding the 16-bit raws with ToInteger, so it covers the whole range but compares decoded
 * values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <set>

#include "core/channels/ChannelTypeRegistry.h"

namespace vonnet {
namespace {

struct StepCase {
    std::int32_t code;
    std::int32_t raw;
    std::int32_t up;
    std::int32_t down;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The code goes out
// before std::hex, which stays in force and would turn it into hex too.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << "code " << c.code << " raw 0x" << std::hex << c.raw;
}

class ChannelStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(ChannelStepTest, MovesToTheNeighbouringValueAndStopsAtTheEnds) {
    const VxChTypeBase& type = ChannelTypeFor(GetParam().code);
    EXPECT_EQ(type.StepUp(GetParam().raw), GetParam().up);
    EXPECT_EQ(type.StepDown(GetParam().raw), GetParam().down);
}

// The raw counts tenths from 1000 at 0.0, so 1253 is 25.3. The low end 0xF93E is -1730 as a signed
// 16-bit number: -1730 - 1000 = -2730, or -273.0.
INSTANTIATE_TEST_SUITE_P(
    OffsetTenths, ChannelStepTest,
    testing::Values(StepCase{13, 1253, 1254, 1252}, StepCase{13, 11000, 11000, 10999},
                    StepCase{13, 0xF93E, 0xF93F, 0xF93E},
                    // -100.0 °C and -100.1 °C sit either side of the 16-bit wrap.
                    StepCase{13, 0, 1, 0xFFFF}, StepCase{13, 0xFFFF, 0, 0xFFFE},
                    // Beyond the ends, steps only lead back towards them.
                    StepCase{13, 0x7FFF, 0x7FFF, 0x7FFE}, StepCase{13, 0x8000, 0x8001, 0x8000},
                    StepCase{14, 1000, 1001, 999}, StepCase{14, 11000, 11000, 10999},
                    StepCase{14, 0xF93E, 0xF93F, 0xF93E}, StepCase{208, 11000, 11000, 10999},
                    StepCase{209, 0xF93E, 0xF93F, 0xF93E}));

// 61165 is 0xEEED, the top of type 65. The raw above it, 0xEEEE, stays put going up but steps down
// onto 0xEEED.
INSTANTIATE_TEST_SUITE_P(Plain, ChannelStepTest,
                         testing::Values(StepCase{65, 61165, 61165, 61164}, StepCase{65, 0, 1, 0},
                                         StepCase{65, 0xEEEE, 0xEEEE, 0xEEED},
                                         StepCase{77, 0xEFFF, 0xEFFF, 0xEFFE},
                                         StepCase{78, 0, 1, 0},
                                         StepCase{352, 0x3FFF, 0x3FFF, 0x3FFE},
                                         StepCase{352, 0, 1, 0}));

// Bit 0x4000 is the sign, so 0x4001 is -1 and stepping down raises the raw to 0x4002. 0x4000 is a
// second zero and steps just as 0 does.
INSTANTIATE_TEST_SUITE_P(SignMagnitude, ChannelStepTest,
                         testing::Values(StepCase{384, 0x3FFF, 0x3FFF, 0x3FFE},
                                         StepCase{384, 0x7FFF, 0x7FFE, 0x7FFF},
                                         StepCase{384, 0, 1, 0x4001},
                                         StepCase{384, 0x4001, 0, 0x4002},
                                         StepCase{384, 0x4000, 1, 0x4001}));

// The top four bits are a power-of-two exponent: 0x0FFF is 4095 and 0x1800 is 2048 * 2 = 4096.
// Adding 1 to 0x0FFF would give 0x1000, whose mantissa is 0.
INSTANTIATE_TEST_SUITE_P(
    ExponentMantissa, ChannelStepTest,
    testing::Values(
        // A full mantissa continues with mantissa 0x800 of the next exponent, and back.
        StepCase{73, 0x0FFF, 0x1800, 0x0FFE}, StepCase{73, 0x1800, 0x1801, 0x0FFF},
        StepCase{73, 0x1FFF, 0x2800, 0x1FFE}, StepCase{73, 0x2800, 0x2801, 0x1FFF},
        StepCase{73, 0x0800, 0x0801, 0x07FF}, StepCase{73, 0, 1, 0},
        StepCase{73, 55885, 55885, 55884}, StepCase{85, 39399, 39399, 39398},
        StepCase{329, 0xCFFF, 0xD800, 0xCFFE}, StepCase{329, 64190, 64190, 64189},
        StepCase{341, 61165, 61165, 61164}, StepCase{341, 0xE800, 0xE801, 0xDFFF}));

// Bit 0x8000 is the sign, and a negative mantissa counts from -4096: 0x8001 is 1 - 4096 = -4095,
// and 0x9800 is (2048 - 4096) * 2 = -4096.
INSTANTIATE_TEST_SUITE_P(
    SignedExponentMantissa, ChannelStepTest,
    testing::Values(StepCase{146, 0x0FFF, 0x1800, 0x0FFE}, StepCase{146, 0x1800, 0x1801, 0x0FFF},
                    StepCase{146, 0x7FFF, 0x7FFF, 0x7FFE},
                    // Through zero into the negative values: -1 is 0x8FFF.
                    StepCase{146, 0, 1, 0x8FFF}, StepCase{146, 0x8FFF, 0, 0x8FFE},
                    // -4095 and -4096 meet at the same exponent boundary on the negative side.
                    StepCase{146, 0x8001, 0x8002, 0x9800}, StepCase{146, 0x9800, 0x8001, 0x97FF},
                    StepCase{146, 0xF000, 0xF001, 0xF000}, StepCase{146, 0xF001, 0xF002, 0xF000},
                    StepCase{129, 0x6FFF, 0x7800, 0x6FFE}, StepCase{66, 0xE800, 0xD001, 0xE7FF}));

// This code steps like a plain signed 16-bit number: 0xFFFF is -1, so one step up gives 0.
INSTANTIATE_TEST_SUITE_P(Unknown, ChannelStepTest,
                         testing::Values(StepCase{999, 0xFFFF, 0, 0xFFFE},
                                         StepCase{999, 0, 1, 0xFFFF}, StepCase{999, 7, 8, 6}));

// Every value of the exponent/mantissa types steps to its true neighbour among all the
// values the type's raws can stand for.
class ChannelStepNeighbourTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(ChannelStepNeighbourTest, StepsReachTheNextValueOfTheWholeRange) {
    const VxChTypeBase& type = ChannelTypeFor(GetParam());
    const std::int32_t lowest = type.ToInteger(type.RawMin());
    const std::int32_t highest = type.ToInteger(type.RawMax());
    // Several raws can share a value, as 0x0800 and 0x1400 of type 73 do with 2048. The sorted set
    // keeps it once, so adjacent entries are distinct neighbours.
    std::set<std::int32_t> values;
    for (std::int32_t raw = 0; raw <= 0xFFFF; ++raw) {
        const std::int32_t value = type.ToInteger(raw);
        if (value >= lowest && value <= highest) {
            values.insert(value);
        }
    }
    for (std::int32_t raw = 0; raw <= 0xFFFF; ++raw) {
        const std::int32_t value = type.ToInteger(raw);
        // Only the raws the type itself writes for their values.
        if (value < lowest || value > highest || type.FromInteger(value) != raw) {
            continue;
        }
        const auto here = values.find(value);
        // At either end the type has to stay where it is, so the value itself is expected.
        const std::int32_t above = std::next(here) == values.end() ? value : *std::next(here);
        const std::int32_t below = here == values.begin() ? value : *std::prev(here);
        ASSERT_EQ(type.ToInteger(type.StepUp(raw)), above) << "raw " << raw;
        ASSERT_EQ(type.ToInteger(type.StepDown(raw)), below) << "raw " << raw;
    }
}

INSTANTIATE_TEST_SUITE_P(ExponentMantissaTypes, ChannelStepNeighbourTest,
                         testing::Values(73, 85, 329, 341, 146, 129, 66));

}  // namespace
}  // namespace vonnet
