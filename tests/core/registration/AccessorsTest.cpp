/*
 * Checks that single fields of registration blocks are read from and written to the right bytes,
 * and that blocks too short for a field are handled. Setters are judged by comparing the whole
 * block with an edited copy, so a stray write elsewhere fails too. On short blocks the two sides
 * differ: the base serial functions raise an error, while the member accessors answer zero or
 * false. Two case tables at the end cover the text made from group names and remote unit numbers.
 */
#include <gtest/gtest.h>

#include "FailsWith.h"
#include "RegTestBlocks.h"
#include "core/registration/RegInfoHeader.h"

namespace vonnet {
namespace {

using test::FailsWith;
using test::SerialOfType;

TEST(BaseSerial, IsReadLittleEndianFromBytesFourToSeven) {
    // The neighbouring bytes differ from the serial's, so a wrong offset shows: starting at byte 3
    // would give 0x34567802.
    RegInfoHeader header(Bytes{0x0C, 0x00, 0xFB, 0x02, 0x78, 0x56, 0x34, 0x12, 0xAA, 0xBB});
    EXPECT_EQ(GetBaseSerial(header), 0x12345678u);
}

TEST(BaseSerial, StoreChangesBytesFourToSevenOnly) {
    RegInfoHeader header(test::HeaderBlock(0xFB, 2, 0x11111111, 12));
    Bytes expected = header.bytes();
    expected[4] = 0x0D;
    expected[5] = 0xF0;
    expected[6] = 0xFE;
    expected[7] = 0xCA;

    SetBaseSerial(header, 0xCAFEF00D);
    EXPECT_EQ(header.bytes(), expected);
    EXPECT_EQ(GetBaseSerial(header), 0xCAFEF00Du);
}

TEST(BaseSerial, EmptyHeaderFails) {
    RegInfoHeader header;
    EXPECT_TRUE(FailsWith([&] { GetBaseSerial(header); }, 9010));
    // Reading and storing fail with different codes, 9010 and 9015, and the failed store must not
    // make the header grow.
    EXPECT_TRUE(FailsWith([&] { SetBaseSerial(header, 1); }, 9015));
    EXPECT_TRUE(header.empty());
}

TEST(BaseSerial, HeaderTooShortToHoldItFailsLikeAnEmptyOne) {
    // The block ends after byte 5, so only the lower half of the serial at bytes 4 to 7 is there.
    const Bytes shortBytes{0x06, 0x00, 0xFB, 0x01, 0x78, 0x56};
    RegInfoHeader header(shortBytes);
    EXPECT_TRUE(FailsWith([&] { GetBaseSerial(header); }, 9010));
    EXPECT_TRUE(FailsWith([&] { SetBaseSerial(header, 1); }, 9015));
    EXPECT_EQ(header.bytes(), shortBytes);
}

TEST(GroupFields, ReadTheirBytes) {
    const RegGroup group(test::GroupBlock(4, 9, "G", 25, 0xFD));
    EXPECT_EQ(group.repeaterCount(), 4);
    EXPECT_EQ(group.remoteCount(), 9);
    EXPECT_EQ(group.frequencyChannel(), 25);
    EXPECT_EQ(group.groupBand(), 5);  // low three bits of 0xFD
}

TEST(GroupFields, StoresChangeOnlyTheirByte) {
    // The band byte starts as 0xFD with its upper bits set; a setter that kept them would leave
    // 0xFE instead of 6.
    RegGroup group(test::GroupBlock(4, 9, "G", 25, 0xFD));
    Bytes expected = group.bytes();
    expected[3] = 1;
    expected[4] = 2;
    expected[5] = 11;
    expected[6] = 6;  // the bits above the band are cleared

    EXPECT_TRUE(group.setRepeaterCount(1));
    EXPECT_TRUE(group.setRemoteCount(2));
    EXPECT_TRUE(group.setFrequencyChannel(11));
    EXPECT_TRUE(group.setGroupBand(6));
    EXPECT_EQ(group.bytes(), expected);

    // A band too large is masked, not refused: 0x0F & 7 is 7, and the setter still returns true.
    EXPECT_TRUE(group.setGroupBand(0x0F));
    EXPECT_EQ(group.bytes()[6], 7);
}

TEST(HeaderFields, GroupCount) {
    RegInfoHeader header(test::HeaderBlock(0xFB, 3, 0));
    EXPECT_EQ(header.groupCount(), 3);
    // 255 is the largest count that the single byte at offset 3 can hold.
    EXPECT_TRUE(header.setGroupCount(255));
    EXPECT_EQ(header.bytes()[3], 255);
}

TEST(UnitFields, NumberAndSerialOfRepeaterAndRemote) {
    const RegRepeater repeater(test::RepeaterBlock(17, 0x89ABCDEF));
    EXPECT_EQ(repeater.unitNumber(), 17);
    EXPECT_EQ(repeater.unitSerial(), 0x89ABCDEFu);

    Bytes remoteBytes = test::RemoteBlock(42, 0x01020304);
    // Byte 36 holds the sensor variant. Its top bit is set here, so a read through a signed type
    // would not equal 0xA4.
    remoteBytes[36] = 0xA4;
    const RegRemote remote(remoteBytes);
    EXPECT_EQ(remote.unitNumber(), 42);
    EXPECT_EQ(remote.unitSerial(), 0x01020304u);
    EXPECT_EQ(remote.sensorVariant(), 0xA4);
}

TEST(ShortBlocks, FieldsBeyondTheBytesReadAsZeroAndAreNotStored) {
    // Bytes 3 and 4 hold the two counts and are the last ones present; the channel at byte 5 and
    // the band at byte 6 lie outside.
    const Bytes five{0x05, 0x00, 0xFC, 0x07, 0x08};
    RegGroup group(five);
    EXPECT_EQ(group.repeaterCount(), 7);
    EXPECT_EQ(group.remoteCount(), 8);
    EXPECT_EQ(group.frequencyChannel(), 0);
    EXPECT_EQ(group.groupBand(), 0);
    EXPECT_FALSE(group.setFrequencyChannel(3));
    EXPECT_FALSE(group.setGroupBand(3));
    EXPECT_EQ(group.bytes(), five);

    // The serial's last byte is missing: no partial read either.
    const RegRemote remote(Bytes{0x09, 0x00, 0xF8, 0x05, 0, 0, 0x11, 0x22, 0x33});
    EXPECT_EQ(remote.unitNumber(), 5);
    // The serial takes bytes 6 to 9 and the block ends at byte 8, so the three bytes present must
    // not come out as 0x00332211.
    EXPECT_EQ(remote.unitSerial(), 0u);
    EXPECT_EQ(remote.sensorVariant(), 0);

    RegBlock empty;
    EXPECT_EQ(empty.blockLength(), 0);
    EXPECT_EQ(empty.blockKind(), 0);
    // This is the second largest std::size_t. Adding the field's four bytes wraps round to 2, and
    // the answer must still be zero.
    EXPECT_EQ(empty.uint32At(static_cast<std::size_t>(-2)), 0u);
    EXPECT_FALSE(empty.setUint16At(0, 5));
    EXPECT_TRUE(empty.empty());
}

struct NameCase {
    const char* name;
    Bytes nameBytes;     // as stored from offset 16, zero-filled to eight
    std::size_t length;  // of the group block
    const char* expected;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class GroupNameOf : public ::testing::TestWithParam<NameCase> {};

TEST_P(GroupNameOf, ShowsTheNameBytes) {
    const NameCase& c = GetParam();
    // Built from a range rather than a C string, so a zero inside the name, as in 'A', 0, 'C',
    // reaches the block.
    const std::string raw(c.nameBytes.begin(), c.nameBytes.end());
    Bytes block = test::GroupBlock(0, 0, raw, 1, 1, c.length);
    // A zero-free tail after the name shows whether the cut stops at byte 23.
    for (std::size_t i = 24; i < block.size(); ++i) {
        // Runs only for blocks longer than 24 bytes. At 32 it fills bytes 24 to 31, so reading
        // past an eight-letter name would append an X.
        block[i] = 'X';
    }
    // Trimmed to exactly its length so that a read past the block is caught.
    block.shrink_to_fit();
    EXPECT_EQ(GroupName(RegGroup(block)), c.expected);
}

// The name starts at offset 16, so blocks of 22 and 23 bytes leave six and seven letters, and one
// of 16 leaves none. The Japanese cases store two Shift-JIS bytes for each character.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupNameOf,
    ::testing::Values(
        NameCase{"TwoLettersThenZeros", {'A', 'B'}, 32, "AB"},
        NameCase{"EightBytesWithoutZero", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 32, "ABCDEFGH"},
        NameCase{
            "EightBytesInABlockOf24", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 24, "ABCDEFGH"},
        NameCase{"ZeroFirst", {}, 32, ""}, NameCase{"CutAtTheFirstZero", {'A', 0, 'C'}, 32, "A"},
        NameCase{"Japanese", {0x89, 0xB7, 0x8E, 0xBA}, 32, "温室"},
        NameCase{
            "JapaneseEightBytes", {0x89, 0xB7, 0x8E, 0xBA, 0x89, 0xB7, 0x8E, 0xBA}, 32, "温室温室"},
        NameCase{"BlockOf22", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 22, "ABCDEF"},
        NameCase{"BlockOf23", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 23, "ABCDEFG"},
        NameCase{"BlockEndingBeforeTheName", {}, 16, ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct NumberCase {
    unsigned type;
    std::uint8_t number;
    const char* expected;
    // Widened to unsigned because a stream would print a std::uint8_t as a character.
    friend void PrintTo(const NumberCase& c, std::ostream* os) {
        *os << "type " << c.type << " number " << unsigned{c.number};
    }
};

class RemoteNumberTextOf : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RemoteNumberTextOf, NamesTheNumbersTheUnitTakes) {
    const NumberCase& c = GetParam();
    // The type under test travels inside the serial, so the text depends on the serial as well as
    // on the unit number.
    const RegRemote remote(test::RemoteBlock(c.number, SerialOfType(c.type)));
    EXPECT_EQ(RemoteNumberText(remote), c.expected);
}

// Types 96 and 98 take two consecutive numbers, the others listed take one. The second number is
// not cut to a byte: 255 gives "255, 256", not "255, 0".
INSTANTIATE_TEST_SUITE_P(Cases, RemoteNumberTextOf,
                         ::testing::Values(NumberCase{96, 3, "3, 4"}, NumberCase{98, 3, "3, 4"},
                                           NumberCase{98, 255, "255, 256"},
                                           NumberCase{96, 0, "0, 1"}, NumberCase{92, 3, "3"},
                                           NumberCase{97, 255, "255"}, NumberCase{63, 12, "12"},
                                           NumberCase{99, 0, "0"}, NumberCase{0, 7, "7"},
                                           NumberCase{95, 7, "7"}));

}  // namespace
}  // namespace vonnet
