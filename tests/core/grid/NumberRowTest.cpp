/*
 * Checks the number row from stored value to edited text. SetValue brings integers of several
 * widths to one 32-bit form, AcceptValue makes the current value the reference, and modified() and
 * the colours compare against that reference. Typed text takes two separate steps:
 * ClampTypedNumber holds it to the maximum while it is being edited, and TextToVar stores it on
 * commit and applies the minimum. The fixture at the end runs both steps on one row with the range
 * 0 to 25.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/grid/PropertyRows.h"

namespace vonnet {
namespace {

TEST(NumberRow, StartsAtZeroOverTheWholeRange) {
    const PUPGPNumber row("チャンネル", "");
    // The alternative matters as much as the number: RowValue compares the held type too, so an
    // int8 zero would not be equal here.
    EXPECT_EQ(row.value(), RowValue{std::int32_t{0}});
    EXPECT_FALSE(row.modified());
    EXPECT_FALSE(row.spinEnabled());
    EXPECT_EQ(row.minimum(), INT32_MIN);
    EXPECT_EQ(row.maximum(), INT32_MAX);
    EXPECT_FALSE(row.IsGroup());
    EXPECT_FALSE(row.locked);
}

struct WidthCase {
    const char* name;
    RowValue given;
    std::int32_t stored;
};

class NumberSetValue : public ::testing::TestWithParam<WidthCase> {};

// Narrow integers are widened with zero bits, not with their sign: int8 -1 is 0xFF and becomes
// 255, and int16 -1 becomes 65535. A uint32 keeps its 32 bits and is read as signed, so 0xFFFFFFFF
// becomes -1.
TEST_P(NumberSetValue, StoresA32BitIntegerFromTheLowBits) {
    const WidthCase& c = GetParam();
    PUPGPNumber row("l", "");
    row.SetValue(c.given);
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(row.value()));
    EXPECT_EQ(std::get<std::int32_t>(row.value()), c.stored);
    EXPECT_EQ(row.IntValue(), c.stored);
    // A new row has 0 as its reference, so storing any other number marks it as modified.
    EXPECT_EQ(row.modified(), c.stored != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, NumberSetValue,
    ::testing::Values(WidthCase{"int8_minus_one", RowValue{std::int8_t{-1}}, 255},
                      WidthCase{"int8_min", RowValue{std::int8_t{-128}}, 128},
                      WidthCase{"uint8", RowValue{std::uint8_t{200}}, 200},
                      WidthCase{"int16_minus_one", RowValue{std::int16_t{-1}}, 65535},
                      WidthCase{"int16_min", RowValue{std::int16_t{-32768}}, 32768},
                      WidthCase{"int16_positive", RowValue{std::int16_t{300}}, 300},
                      WidthCase{"uint16", RowValue{std::uint16_t{65535}}, 65535},
                      WidthCase{"int32_negative", RowValue{std::int32_t{-5}}, -5},
                      WidthCase{"int32_min", RowValue{std::int32_t{INT32_MIN}}, INT32_MIN},
                      WidthCase{"uint32_all_ones", RowValue{std::uint32_t{0xFFFFFFFFu}}, -1},
                      WidthCase{"uint32_top_bit", RowValue{std::uint32_t{0x80000000u}}, INT32_MIN},
                      WidthCase{"uint32_small", RowValue{std::uint32_t{7}}, 7}),
    [](const ::testing::TestParamInfo<WidthCase>& param) { return std::string(param.param.name); });

TEST(NumberRow, StoresATextUnchanged) {
    PUPGPNumber row("l", "");
    row.SetValue(RowValue{std::string("12")});
    EXPECT_EQ(row.value(), RowValue{std::string("12")});
    // IntValue does not parse a held text, so "12" gives 0 and not 12.
    EXPECT_EQ(row.IntValue(), 0);
    EXPECT_TRUE(row.modified());
}

TEST(NumberRow, AReferenceOfAnotherWidthCountsAsTheSameNumberOnceStored) {
    PUPGPNumber row("l", "");
    row.SetValue(RowValue{std::uint8_t{5}});
    // Makes the stored value the reference. The uint8 5 has already become an int32 5 by then, so
    // the int32 5 set next is equal in type and number.
    row.AcceptValue(false);
    row.SetValue(RowValue{std::int32_t{5}});
    EXPECT_FALSE(row.modified());
}

struct ClampCase {
    std::int32_t maximum;
    const char* typed;
    const char* shown;
    bool replaced;
};

// The number is read from the start of the text, so "100abc" counts as 100 and "abc" does not
// exceed 25. Text within the maximum keeps its exact spelling, as "007" does. "2147483648" must
// still be seen as larger than INT32_MAX, so the comparison cannot use a value already cut to 32
// bits.
TEST(ClampTypedNumber, ReplacesTheWholeTextByTheMaximumWhenExceeded) {
    const ClampCase cases[] = {
        {25, "30", "25", true},
        {25, "26", "25", true},
        {25, "25", "25", false},
        {25, "7", "7", false},
        {25, "007", "007", false},
        {25, "", "", false},
        {25, "abc", "abc", false},
        {25, "100abc", "25", true},
        {25, "99999999999999999999999999999999", "25", true},
        {0, "1", "0", true},
        {0, "0", "0", false},
        {INT32_MAX, "2147483648", "2147483647", true},
        {INT32_MAX, "2147483647", "2147483647", false},
        // A negative maximum: the replacement reads as the maximum, so it stays put.
        {-10, "-5", "-10", true},
        {-10, "-10", "-10", false},
    };
    for (const ClampCase& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(ClampTypedNumber(text, c.maximum), c.replaced) << c.typed;
        EXPECT_EQ(text, c.shown) << c.typed;
        // The replacement raises the change again; the second pass must leave it alone.
        EXPECT_FALSE(ClampTypedNumber(text, c.maximum)) << c.typed;
    }
}

struct CommitCase {
    std::int32_t minimum;
    std::int32_t maximum;
    const char* typed;
    std::int32_t stored;
};

TEST(NumberRow, CommitTakesTheLeadingNumberRaisedToTheMinimum) {
    const CommitCase cases[] = {
        {0, 25, "", 0},
        {0, 25, "7", 7},
        {0, 25, "12abc", 12},
        {0, 25, "-3", 0},
        {5, 25, "", 5},
        {5, 25, "4", 5},
        // Only the minimum is enforced on commit; the maximum is the typing clamp's.
        {0, 25, "30", 30},
        {0, 25, "99999999999999999999", INT32_MAX},
        {INT32_MIN, INT32_MAX, "-2147483649", INT32_MIN},
        {INT32_MIN, INT32_MAX, "-2147483648", INT32_MIN},
        {INT32_MIN, INT32_MAX, "x", 0},
    };
    for (const CommitCase& c : cases) {
        PUPGPNumber row("l", "");
        row.SetRange(c.minimum, c.maximum);
        // Puts a text in the row first, so the int32 found below can only come from the commit,
        // even where the result is 0.
        row.SetValue(RowValue{std::string("not a number")});
        // Text without a leading number counts as 0 and is then raised to the minimum, so "" gives
        // 5 in the range 5 to 25. Numbers outside 32 bits stop at the nearest limit: "-2147483649"
        // gives INT32_MIN.
        EXPECT_TRUE(row.TextToVar(c.typed));
        ASSERT_TRUE(std::holds_alternative<std::int32_t>(row.value())) << c.typed;
        EXPECT_EQ(row.IntValue(), c.stored) << c.typed;
    }
}

// The frequency channel row of the registration groups: range 0..25, set from the table.
class ChannelRow : public ::testing::Test {
  protected:
    void SetUp() override {
        row.SetRange(0, 25);
        row.SetValue(RowValue{std::uint8_t{3}});
        // Has to come after SetValue: the reference would otherwise still be 0, and the row would
        // start out modified and red.
        row.AcceptValue(false);
    }
    PUPGPNumber row{"周波数チャンネル", ""};
};

TEST_F(ChannelRow, StartsUnmodifiedAndBlack) {
    EXPECT_TRUE(row.spinEnabled());
    EXPECT_EQ(row.minimum(), 0);
    EXPECT_EQ(row.maximum(), 25);
    EXPECT_EQ(row.IntValue(), 3);
    EXPECT_FALSE(row.modified());
    EXPECT_EQ(row.ValueColour(), kBlack);
}

TEST_F(ChannelRow, TypingThirtyShowsTwentyFive) {
    std::string text = "30";
    EXPECT_TRUE(ClampTypedNumber(text, row.maximum()));
    EXPECT_EQ(text, "25");
}

TEST_F(ChannelRow, CommittingEmptyGivesZero) {
    // Empty text reads as 0, which the minimum of 0 lets through. It differs from the reference 3,
    // so clearing the field counts as a change.
    EXPECT_TRUE(row.TextToVar(""));
    EXPECT_EQ(row.IntValue(), 0);
    EXPECT_TRUE(row.modified());
}

TEST_F(ChannelRow, CommittingAnotherNumberTurnsTheRowRed) {
    EXPECT_TRUE(row.TextToVar("7"));
    EXPECT_EQ(row.IntValue(), 7);
    EXPECT_EQ(row.ValueText(), "7");
    EXPECT_TRUE(row.modified());
    EXPECT_EQ(row.NameColour(), kRed);
    EXPECT_EQ(row.ValueColour(), kRed);
}

TEST_F(ChannelRow, CommittingTheReferenceNumberStaysBlack) {
    // The commit stores an int32 3, the same form SetUp's uint8 3 was stored in, so retyping the
    // number does not mark the row.
    EXPECT_TRUE(row.TextToVar("3"));
    EXPECT_FALSE(row.modified());
    EXPECT_EQ(row.ValueColour(), kBlack);
}

}  // namespace
}  // namespace vonnet
