/*
 * Checks the texts shown for a unit: its channel list, the captions of remote units and repeaters,
 * and the recording mode. Channel masks go through a table of cases, while the captions combine a
 * group, built once per test by the fixture, with a unit record built in the test. The group's
 * name is stored in code page 932 and must come out converted inside the caption.
 */
#include <gtest/gtest.h>

#include "core/identity/ChannelList.h"
#include "core/identity/RecordingMode.h"
#include "core/registration/Captions.h"
#include "core/registration/RegGroup.h"
#include "tests/core/registration/RegTestBlocks.h"

namespace vonnet {
namespace {

using test::SerialOfType;

struct MaskCase {
    unsigned mask;
    const char* expected;
    friend void PrintTo(const MaskCase& c, std::ostream* os) { *os << "mask " << c.mask; }
};

class FormatChannelListOf : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatChannelListOf, ListsTheChannelsOfTheMask) {
    EXPECT_EQ(FormatChannelList(static_cast<std::uint8_t>(GetParam().mask)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatChannelListOf,
    ::testing::Values(MaskCase{5, "Ch.1,Ch.3"}, MaskCase{192, ""}, MaskCase{0, ""},
                      MaskCase{1, "Ch.1"}, MaskCase{32, "Ch.6"}, MaskCase{0xE0, "Ch.6"},
                      MaskCase{0x41, "Ch.1"}, MaskCase{63, "Ch.1,Ch.2,Ch.3,Ch.4,Ch.5,Ch.6"},
                      MaskCase{255, "Ch.1,Ch.2,Ch.3,Ch.4,Ch.5,Ch.6"}, MaskCase{0x12, "Ch.2,Ch.5"}));

class Captions : public ::testing::Test {
  protected:
    // "温室" in code page 932.
    const RegGroup group{test::GroupBlock(1, 2, "\x89\xB7\x8E\xBA")};
};

TEST_F(Captions, RemoteUnitWithOneNumber) {
    const RegRemote remote(test::RemoteBlock(7, SerialOfType(92)));
    EXPECT_EQ(RemoteCaption(group, remote), "子機(温室,子機番号:7)");
}

TEST_F(Captions, RemoteUnitWithTwoNumbers) {
    // A unit of type 96 takes two numbers, its own and the next: 3 gives "3, 4".
    const RegRemote remote(test::RemoteBlock(3, SerialOfType(96)));
    EXPECT_EQ(RemoteCaption(group, remote), "子機(温室,子機番号:3, 4)");
}

TEST_F(Captions, RepeaterShowsByteThreeInDecimal) {
    // 200 is above 127, so a byte read as signed would show -56.
    const RegRepeater repeater(test::RepeaterBlock(200, SerialOfType(93)));
    EXPECT_EQ(RepeaterCaption(group, repeater), "中継機(温室,中継機番号:200)");
}

TEST_F(Captions, GroupWithoutName) {
    const RegGroup unnamed(test::GroupBlock(1, 0, ""));
    const RegRepeater repeater(test::RepeaterBlock(0, 0));
    EXPECT_EQ(RepeaterCaption(unnamed, repeater), "中継機(,中継機番号:0)");
}

TEST(FormatRecordingMode, NonZeroIsOneTimeZeroIsEndless) {
    EXPECT_EQ(FormatRecordingMode(0), "エンドレス");
    EXPECT_EQ(FormatRecordingMode(1), "ワンタイム");
    // 0x80 has bit 0 clear, so neither a test of the lowest bit nor a comparison with 1 would pass
    // here.
    EXPECT_EQ(FormatRecordingMode(0x80), "ワンタイム");
    EXPECT_EQ(FormatRecordingMode(255), "ワンタイム");
}

}  // namespace
}  // namespace vonnet
