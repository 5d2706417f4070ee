#include <gtest/gtest.h>

#include "FailsWith.h"
#include "RegTestBlocks.h"
#include "core/registration/RegBlock.h"
#include "core/registration/RegGroup.h"
#include "core/registration/RegInfoHeader.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RegRepeater.h"

namespace vonnet {
namespace {

using test::FailsWith;

TEST(ReadBlock, TakesBlockLengthBytesAndReturnsThePositionAfterThem) {
    const Bytes input = test::Concat({{0xEE, 0xEE, 0xEE}, test::MakeBlock(5, 0x42), {0x99}});
    // The block starts with nine bytes, more than the five it is about to take, so leftovers would
    // show. Reading at 3 must return 3 + 5 = 8.
    RegBlock block(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9});

    EXPECT_EQ(ReadBlock(input, 3, block), 8u);
    EXPECT_EQ(block.bytes(), test::MakeBlock(5, 0x42));
}

TEST(ReadBlock, ReadsBlockLengthLittleEndian) {
    // The length 258 is stored as 02 01. Read in the wrong order it would be 513, more than the
    // input holds.
    Bytes input = test::MakeBlock(0x0102, 0x11);
    RegBlock block;
    EXPECT_EQ(ReadBlock(input, 0, block), 0x0102u);
    EXPECT_EQ(block.blockLength(), 0x0102);
}

TEST(ReadBlock, BlockOfTwoBytesEndingAtTheInputEnd) {
    const Bytes input{0x09, 0x09, 0x02, 0x00};
    RegBlock block;
    EXPECT_EQ(ReadBlock(input, 2, block), 4u);
    EXPECT_EQ(block.bytes(), (Bytes{0x02, 0x00}));
}

TEST(ReadBlock, CallsTheBlocksOwnValidate) {
    // The length of 22 suits a group but 0xFD is not its kind, so the failure comes from
    // RegGroup's check and not from the reading.
    const Bytes input = test::MakeBlock(22, 0xFD);
    RegGroup group;
    EXPECT_TRUE(FailsWith([&] { ReadBlock(input, 0, group); }, 9021));
    // The bytes were taken before the check refused them.
    EXPECT_EQ(group.bytes(), input);
}

struct BadStart {
    const char* name;
    Bytes input;
    std::size_t position;
    std::int32_t code;
    friend void PrintTo(const BadStart& c, std::ostream* os) { *os << c.name; }
};

class ReadBlockRefuses : public ::testing::TestWithParam<BadStart> {};

TEST_P(ReadBlockRefuses, WithItsCodeAndLeavesTheBlockAsItWas) {
    const BadStart& c = GetParam();
    const Bytes before{7, 0, 1, 2, 3, 4, 5};
    RegBlock block(before);
    EXPECT_TRUE(FailsWith([&] { ReadBlock(c.input, c.position, block); }, c.code));
    EXPECT_EQ(block.bytes(), before);
}

// The codes follow how far the read gets: position past the end 9000, fewer than two bytes left
// 9002, length below two 9003, length beyond the input 9004. A position exactly at the end is
// still valid, hence 9002. In LengthPastEndByOne four bytes remain after the skipped one, but the
// length says five.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBlockRefuses,
    ::testing::Values(BadStart{"PositionBeyondEnd", {0x02, 0x00}, 3, 9000},
                      BadStart{"PositionFarBeyondEnd", {}, 1000, 9000},
                      BadStart{"EmptyInput", {}, 0, 9002},
                      BadStart{"PositionAtEnd", {0x02, 0x00}, 2, 9002},
                      BadStart{"OneByteLeft", {0x02, 0x00, 0x02}, 2, 9002},
                      BadStart{"LengthZero", {0x00, 0x00, 0xFB, 0x00}, 0, 9003},
                      BadStart{"LengthOne", {0x01, 0x00, 0xFB, 0x00}, 0, 9003},
                      BadStart{"LengthPastEnd", {0x05, 0x00, 0xFB, 0x00}, 0, 9004},
                      BadStart{"LengthPastEndByOne", {0xAA, 0x05, 0x00, 0xFB, 0x00}, 1, 9004},
                      BadStart{"LengthFarPastEnd", {0xFF, 0xFF, 0xFB}, 0, 9004}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace vonnet
