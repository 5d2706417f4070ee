/*
 * Runs ParseRegistration and SerializeRegistration on tables joined from single blocks: a header,
 * then for each group its own block, its repeaters and its remote units. Parsing fills a
 * RegInfoHeader with nested lists, and writing turns those back into bytes that can be compared
 * with the input. Failure cases change a few bytes or shorten the input, then check the error code
 * and often what the target still holds. The codes separate a missing block (9002), a length too
 * small (9003), a length past the input (9004) and a wrong kind of group (9021) or remote unit
 * (9041).
 */
#include <gtest/gtest.h>

#include "FailsWith.h"
#include "RegTestBlocks.h"
#include "core/registration/Registration.h"

namespace vonnet {
namespace {

using test::FailsWith;
using test::SerialOfType;

// A base unit's table as it comes from a history: two groups with repeaters and remote
// units of several kinds and lengths, then bytes that belong to no block.
class RealisticTable : public ::testing::Test {
  protected:
    const Bytes header = test::HeaderBlock(0xFB, 2, SerialOfType(78, 0x1C1234), 16);
    // The first two arguments are the repeater and remote counts. The parser takes blocks by these
    // counts, so they must agree with the order in Table(): 1 and 2 here, 2 and 1 for groupB.
    const Bytes groupA = test::GroupBlock(1, 2, "\x89\xB7\x8E\xBA", 7, 3, 32);
    const Bytes repeaterA1 = test::RepeaterBlock(1, SerialOfType(93, 0x5555), 14);
    const Bytes remoteA1 = test::RemoteBlock(1, SerialOfType(92, 0x0101), 0xF8, 48);
    const Bytes remoteA2 = test::RemoteBlock(2, SerialOfType(96, 0x0202), 0xF9, 40);
    const Bytes groupB = test::GroupBlock(2, 1, "ABCDEFGH", 12, 0xFD, 24);
    const Bytes repeaterB1 = test::RepeaterBlock(4, SerialOfType(93, 0x6666), 10);
    const Bytes repeaterB2 = test::RepeaterBlock(5, SerialOfType(93, 0x7777), 16);
    const Bytes remoteB1 = Lx915mA();
    // A parser that went on past the last counted block would read DE AD as length 0xADDE, or
    // 44510, and fail.
    const Bytes trailing{0xDE, 0xAD, 0xBE, 0xEF, 0x0C, 0x00, 0xFC};

    static Bytes Lx915mA() {
        Bytes block = test::RemoteBlock(9, SerialOfType(97, 0x0909), 0xFE, 64);
        // Sets the byte that RegRemote reads as the sensor variant, so this block differs from a
        // plain one in its body too.
        block[36] = 0xA3;
        return block;
    }

    // Each group is followed by its repeaters and then its remote units, before the next group
    // starts. The trailing bytes are left out, so this is also what writing the parsed table must
    // produce.
    Bytes Table() const {
        return test::Concat({header, groupA, repeaterA1, remoteA1, remoteA2, groupB, repeaterB1,
                             repeaterB2, remoteB1});
    }
    Bytes Input() const { return test::Concat({Table(), trailing}); }
};

TEST_F(RealisticTable, ParsesEveryBlockInOrder) {
    RegInfoHeader table;
    ParseRegistration(Input(), table);

    EXPECT_EQ(table.bytes(), header);
    EXPECT_EQ(GetBaseSerial(table), SerialOfType(78, 0x1C1234));
    // ASSERT rather than EXPECT, because the lines below index the list and must not run if it is
    // shorter.
    ASSERT_EQ(table.groups().size(), 2u);

    const RegGroup& a = table.groups()[0];
    EXPECT_EQ(a.bytes(), groupA);
    ASSERT_EQ(a.repeaters().size(), 1u);
    EXPECT_EQ(a.repeaters()[0].bytes(), repeaterA1);
    ASSERT_EQ(a.remotes().size(), 2u);
    EXPECT_EQ(a.remotes()[0].bytes(), remoteA1);
    EXPECT_EQ(a.remotes()[1].bytes(), remoteA2);

    const RegGroup& b = table.groups()[1];
    EXPECT_EQ(b.bytes(), groupB);
    ASSERT_EQ(b.repeaters().size(), 2u);
    EXPECT_EQ(b.repeaters()[0].bytes(), repeaterB1);
    EXPECT_EQ(b.repeaters()[1].bytes(), repeaterB2);
    ASSERT_EQ(b.remotes().size(), 1u);
    EXPECT_EQ(b.remotes()[0].bytes(), remoteB1);
}

TEST_F(RealisticTable, WritesBackTheSameBytesUpToTheLastBlockOnly) {
    RegInfoHeader table;
    ParseRegistration(Input(), table);

    Bytes output{0x01, 0x02, 0x03};  // replaced, not appended to
    SerializeRegistration(table, output);
    // Blocks keep the length they came with: the repeaters go out as 14, 10 and 16 bytes, with no
    // common size forced on them.
    EXPECT_EQ(output, Table());
}

TEST_F(RealisticTable, ReadsBackWhatItWrote) {
    RegInfoHeader first;
    ParseRegistration(Input(), first);
    Bytes written;
    SerializeRegistration(first, written);

    RegInfoHeader second;
    // This input has no trailing bytes, so it also shows that a table may end exactly with its
    // last block.
    ParseRegistration(written, second);
    Bytes rewritten;
    SerializeRegistration(second, rewritten);
    EXPECT_EQ(rewritten, written);
}

TEST_F(RealisticTable, CopySharesNothingWithItsSource) {
    RegInfoHeader source;
    ParseRegistration(Input(), source);
    RegInfoHeader copy = source;

    // The changes touch each level in turn: header bytes, a group, a repeater, a remote unit, and
    // finally the lists themselves. A shared buffer at one of these levels would show up in the
    // source.
    SetBaseSerial(copy, 0xCAFEF00D);
    copy.groups()[0].setFrequencyChannel(25);
    copy.groups()[0].repeaters()[0].bytes()[9] ^= 0xFF;
    copy.groups()[1].remotes()[0].bytes()[36] = 0xA1;
    copy.groups()[1].remotes().push_back(copy.groups()[0].remotes()[0]);
    // Removing the second group comes last because the two lines before still use it.
    copy.groups().pop_back();

    Bytes fromSource;
    SerializeRegistration(source, fromSource);
    EXPECT_EQ(fromSource, Table());

    // And the other way round: changing the source leaves an earlier copy alone.
    RegInfoHeader second = source;
    source.groups()[0].remotes()[1].bytes()[20] ^= 0xFF;
    source.groups().clear();
    Bytes fromSecond;
    SerializeRegistration(second, fromSecond);
    EXPECT_EQ(fromSecond, Table());
}

TEST_F(RealisticTable, AssignmentReplacesEverything) {
    RegInfoHeader source;
    ParseRegistration(Input(), source);
    RegInfoHeader target;
    // Kind zero lets this header parse without the five groups it announces, so the target starts
    // with other header bytes and a count that does not fit the source.
    ParseRegistration(test::HeaderBlock(0x00, 5, 1), target);

    target = source;
    // Byte 16 is the first byte of the group name. Changing it after the assignment shows that the
    // target has bytes of its own.
    source.groups()[0].bytes()[16] = 'Z';
    Bytes written;
    SerializeRegistration(target, written);
    EXPECT_EQ(written, Table());
}

TEST_F(RealisticTable, FailureKeepsTheHeaderAndTheGroupsReadBeforeIt) {
    Bytes input = Input();
    // The remote unit of the second group gets the header's kind.
    const std::size_t remoteB1At = Table().size() - remoteB1.size();
    input[remoteB1At + 2] = 0xFB;

    RegInfoHeader table;
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(input, table); }, 9041));
    EXPECT_EQ(table.bytes(), header);
    // The second group's own block and both its repeaters were readable, yet the group is absent:
    // a group joins the list only when all its units have been read.
    ASSERT_EQ(table.groups().size(), 1u);
    EXPECT_EQ(table.groups()[0].bytes(), groupA);
    EXPECT_EQ(table.groups()[0].remotes().size(), 2u);
}

TEST_F(RealisticTable, GroupOfRepeaterKindFailsWith9021) {
    Bytes input = Input();
    // The kind is byte 2 of a block, so behind the 16-byte header this is byte 18 of the input.
    input[header.size() + 2] = 0xFD;
    RegInfoHeader table;
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(input, table); }, 9021));
    EXPECT_TRUE(table.groups().empty());
}

TEST_F(RealisticTable, TruncatedInsideTheLastBlockFailsWith9004) {
    const Bytes table = Table();
    // The last block still announces 64 bytes but only 63 remain, which counts as a length past
    // the input.
    const Bytes input(table.begin(), table.end() - 1);
    RegInfoHeader target;
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(input, target); }, 9004));
}

TEST_F(RealisticTable, TruncatedRightAfterABlockFailsWith9002) {
    const Bytes table = Table();
    // Here the whole last block is gone, so no bytes are left where the group's count calls for
    // one more. The cast is there because iterator offsets are signed.
    const Bytes input(table.begin(), table.end() - static_cast<std::ptrdiff_t>(remoteB1.size()));
    RegInfoHeader target;
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(input, target); }, 9002));
}

TEST(ParseRegistration, HeaderOfKindZeroEndsTheTableWhateverItsCount) {
    const Bytes header = test::HeaderBlock(0x00, 3, 0x00123456);
    const Bytes input = test::Concat({header, test::GroupBlock(0, 0, "G1")});

    RegInfoHeader table;
    ParseRegistration(input, table);
    EXPECT_EQ(table.bytes(), header);
    // The count byte keeps its 3 while the list is empty, so code that walks the groups must go by
    // groups().size(), not by groupCount().
    EXPECT_EQ(table.groupCount(), 3);
    EXPECT_TRUE(table.groups().empty());

    Bytes output;
    SerializeRegistration(table, output);
    // Writing does not correct the count either; the header bytes go out unchanged, and the
    // ignored group is not written.
    EXPECT_EQ(output, header);
}

TEST(ParseRegistration, InputEndingAfterTheHeaderWithOneGroupFailsWith9002) {
    RegInfoHeader table;
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(test::HeaderBlock(0xFB, 1, 7), table); }, 9002));
}

TEST(ParseRegistration, EmptyInputFailsWith9002) {
    RegInfoHeader table;
    // Having no input at all is an error, unlike a header of kind zero, which parses to a table
    // without groups.
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(ByteView{}, table); }, 9002));
}

TEST(ParseRegistration, RemoteUnitOfHeaderKindFailsWith9041) {
    // Counts and lengths are all in order, so the kind 0xFB of the remote unit is the one thing
    // left to refuse.
    const Bytes input = test::Concat({test::HeaderBlock(0xFB, 1, 7), test::GroupBlock(0, 1, "G"),
                                      test::RemoteBlock(1, SerialOfType(92), 0xFB)});
    RegInfoHeader table;
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(input, table); }, 9041));
}

TEST(ParseRegistration, EmptiesTheTargetFirst) {
    RegInfoHeader table;
    ParseRegistration(test::Concat({test::HeaderBlock(0xFB, 1, 7), test::GroupBlock(0, 0, "G")}),
                      table);
    ASSERT_EQ(table.groups().size(), 1u);

    // A count of zero is valid for kind 0xFB, and the group from the first call must not survive.
    ParseRegistration(test::HeaderBlock(0xFB, 0, 8), table);
    EXPECT_TRUE(table.groups().empty());
    EXPECT_EQ(GetBaseSerial(table), 8u);

    // A header that cannot be read leaves no trace of the previous table either.
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(Bytes{0x00, 0x00, 0xFB}, table); }, 9003));
    // The target is emptied before the header is read, not just on success, so a caller that
    // catches the error finds no old data in it.
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.groups().empty());
}

TEST(ParseRegistration, HoldsTheLargestCounts) {
    // Both counts are single bytes, so 255 is the most a group can announce.
    Bytes input = test::Concat({test::HeaderBlock(0xFB, 1, 7), test::GroupBlock(255, 255, "Max")});
    for (int i = 0; i < 255; ++i) {
        // All repeaters carry serial 1, which shows that duplicates are accepted. Ten bytes are
        // just enough for the serial at bytes 6 to 9.
        const Bytes repeater = test::RepeaterBlock(static_cast<std::uint8_t>(i), 1, 10);
        input.insert(input.end(), repeater.begin(), repeater.end());
    }
    for (int i = 0; i < 255; ++i) {
        const Bytes remote = test::RemoteBlock(static_cast<std::uint8_t>(i), 1, 0xF7, 12);
        input.insert(input.end(), remote.begin(), remote.end());
    }
    RegInfoHeader table;
    ParseRegistration(input, table);
    ASSERT_EQ(table.groups().size(), 1u);
    EXPECT_EQ(table.groups()[0].repeaters().size(), 255u);
    EXPECT_EQ(table.groups()[0].remotes().size(), 255u);
    // The last unit has number 254, so the order was kept and the number was not read as a signed
    // byte.
    EXPECT_EQ(table.groups()[0].remotes()[254].unitNumber(), 254);
    Bytes output;
    SerializeRegistration(table, output);
    EXPECT_EQ(output, input);
}

TEST(SerializeRegistration, FreshHeaderWritesNothing) {
    Bytes output{1, 2, 3};
    SerializeRegistration(RegInfoHeader{}, output);
    // The old three bytes must go even though there is nothing to write.
    EXPECT_TRUE(output.empty());
}

// A block whose blockLength is 0 or 1, or runs past the input, must be refused without
// reading outside the input, wherever it stands in the table. A header refused this way
// must not pass for an absent table.
enum class Where { Header, Group, Repeater, Remote };

struct BadLength {
    const char* name;
    Where where;
    std::uint16_t length;  // 0xFFFF: one byte more than the input still holds
    std::int32_t code;
    friend void PrintTo(const BadLength& c, std::ostream* os) { *os << c.name; }
};

class BadBlockLength : public ::testing::TestWithParam<BadLength> {};

TEST_P(BadBlockLength, IsRefused) {
    const BadLength& c = GetParam();
    // One block of each sort, with counts of one, so the input is a valid table until a length is
    // overwritten.
    const Bytes blocks[] = {test::HeaderBlock(0xFB, 1, 7), test::GroupBlock(1, 1, "G"),
                            test::RepeaterBlock(1, 2), test::RemoteBlock(1, SerialOfType(92))};
    // The enumerators serve as indexes into blocks, so Where must keep the order header, group,
    // repeater, remote.
    const std::size_t index = static_cast<std::size_t>(c.where);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index; ++i) {
        offset += blocks[i].size();
    }
    Bytes input = test::Concat({blocks[0], blocks[1], blocks[2], blocks[3]});
    // 0xFFFF is only a marker and never written as such. It is replaced by the bytes from this
    // block to the end of the input plus one, the smallest length that runs past the end.
    const std::size_t length = c.length == 0xFFFF ? input.size() - offset + 1 : c.length;
    // The length is stored low byte first: 0xF000 becomes 00 F0.
    input[offset] = static_cast<std::uint8_t>(length & 0xFF);
    input[offset + 1] = static_cast<std::uint8_t>(length >> 8);

    RegInfoHeader table;
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(input, table); }, c.code));
    // This holds for a bad repeater or remote unit as well, because the only group is then
    // incomplete and is not added.
    EXPECT_TRUE(table.groups().empty());
}

// Lengths 0 and 1 do not even cover the two-byte length field itself and give 9003, whichever
// block they stand in.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBlockLength,
    ::testing::Values(BadLength{"HeaderZero", Where::Header, 0, 9003},
                      BadLength{"HeaderOne", Where::Header, 1, 9003},
                      BadLength{"HeaderPastEnd", Where::Header, 0xFFFF, 9004},
                      BadLength{"HeaderFarPastEnd", Where::Header, 0xF000, 9004},
                      BadLength{"GroupZero", Where::Group, 0, 9003},
                      BadLength{"GroupOne", Where::Group, 1, 9003},
                      BadLength{"GroupPastEnd", Where::Group, 0xFFFF, 9004},
                      BadLength{"RepeaterZero", Where::Repeater, 0, 9003},
                      BadLength{"RepeaterOne", Where::Repeater, 1, 9003},
                      BadLength{"RepeaterPastEnd", Where::Repeater, 0xFFFF, 9004},
                      BadLength{"RemoteZero", Where::Remote, 0, 9003},
                      BadLength{"RemoteOne", Where::Remote, 1, 9003},
                      BadLength{"RemotePastEnd", Where::Remote, 0xFFFF, 9004}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(ParseRegistration, HeaderOfLengthZeroAndKindZeroIsNotAnAbsentTable) {
    // Taken as it stands this would be an empty header, which passes as "no table".
    RegInfoHeader table;
    // The length has to be checked before the kind, because the zero in byte 2 alone would end the
    // table without an error.
    EXPECT_TRUE(FailsWith([&] { ParseRegistration(Bytes{0x00, 0x00, 0x00, 0x00}, table); }, 9003));
}

TEST(ParseRegistration, GroupOf22BytesIsAccepted) {
    // The block ends at byte 21, so only six of the eight name bytes from offset 16 are present.
    // The parser does not ask for a full name field, and GroupName returns what is there.
    const Bytes input =
        test::Concat({test::HeaderBlock(0xFB, 1, 7), test::GroupBlock(0, 0, "ABCDEFGH", 1, 1, 22)});
    RegInfoHeader table;
    ParseRegistration(input, table);
    ASSERT_EQ(table.groups().size(), 1u);
    EXPECT_EQ(GroupName(table.groups()[0]), "ABCDEF");
}

}  // namespace
}  // namespace vonnet
