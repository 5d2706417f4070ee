// RSETF and WSETF over the 8192-byte settings area, and the SAVE bracket.
#include <gtest/gtest.h>

#include <string>

#include "UnitTestSupport.h"
#include "core/registration/Registration.h"
#include "emulator/unit/SettingsArea.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu::test {
namespace {

// The defaults read the whole area. A refused read is reported but does not stop the test; without
// a DATA entry the result is empty, so a later size or content check fails too.
Bytes ReadArea(EmulatedUnit& unit, std::size_t offset = 0, std::size_t size = 8192) {
    const Reply reply = Exchange(
        unit, "RSETF", {{"OFFSET", std::to_string(offset)}, {"SIZE", std::to_string(size)}});
    EXPECT_EQ(reply.code(), 20000);
    return BytesOf(reply.Entry("DATA"));
}

std::int32_t WriteChunk(EmulatedUnit& unit, std::size_t offset, const std::string& data) {
    return Exchange(unit, "WSETF", {{"OFFSET", std::to_string(offset)}, {"DATA", data}}).code();
}

// A length of 0 opens a bracket, and a later nonzero length closes it by stating how many bytes
// were written in between.
std::int32_t Save(EmulatedUnit& unit, std::size_t length) {
    return Exchange(unit, "WSETF", {{"SAVE", std::to_string(length)}}).code();
}

UnitOptions NeedsSave() {
    UnitOptions options;
    options.needsSave = true;
    return options;
}

TEST(SettingsAreaTest, FreshAreaHoldsAnEmptyTableNamingTheUnit) {
    EmulatedUnit unit(Model::LX900NW, 0x009C1234, {});
    const Bytes area = ReadArea(unit);
    // An assertion that stops the test, because the iterators below step eight bytes into the
    // area.
    ASSERT_EQ(area.size(), 8192u);
    // The last four bytes are the serial 0x009C1234 in little-endian order: 34 12 9C 00.
    EXPECT_EQ(Bytes(area.begin(), area.begin() + 8),
              (Bytes{0x08, 0x00, 0xFB, 0x00, 0x34, 0x12, 0x9C, 0x00}));
    EXPECT_TRUE(std::all_of(area.begin() + 8, area.end(), [](std::uint8_t b) { return b == 0; }));
    RegInfoHeader table;
    ParseRegistration(area, table);
    EXPECT_EQ(table.blockKind(), 0xFB);
    EXPECT_TRUE(table.groups().empty());
    EXPECT_EQ(GetBaseSerial(table), 0x009C1234u);
}

// Offset and size are texts so that a case can send something that is no number. The bytes field
// is the expected DATA length, 0 for a refusal.
struct ReadCase {
    std::string offset;
    std::string size;
    std::int32_t code;
    std::size_t bytes;
};

TEST(SettingsAreaTest, ReadsByOffsetAndSizeWithinTheArea) {
    // A read may run past the end but may not start there: 8000 + 1000 is cut to 8192 - 8000 = 192
    // bytes, while offset 8192 is refused. A size of 8193 is refused for its own value, even from
    // offset 0.
    const ReadCase cases[] = {
        {"0", "4096", 20000, 4096},
        {"6144", "2048", 20000, 2048},
        {"8191", "1", 20000, 1},
        {"8000", "1000", 20000, 192},  // runs past the end: the bytes up to it
        {"8192", "1", 20000 + kDetailOutsideArea, 0},
        {"0", "8193", 20000 + kDetailAboveRange, 0},
        {"0", "0", 20000 + kDetailBelowRange, 0},
        {"-1", "16", 20000 + kDetailBelowRange, 0},
        {"x", "16", 20000 + kDetailNotANumber, 0},
    };
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    for (const ReadCase& c : cases) {
        const Reply reply = Exchange(unit, "RSETF", {{"OFFSET", c.offset}, {"SIZE", c.size}});
        EXPECT_EQ(reply.code(), c.code) << c.offset << "/" << c.size;
        EXPECT_EQ(reply.Entry("DATA").size(), c.bytes) << c.offset << "/" << c.size;
        if (c.code == 20000) {
            // The reply's SIZE is the count delivered, so the cut read answers 192 and not the
            // 1000 asked for.
            EXPECT_EQ(reply.Entry("SIZE"), std::to_string(c.bytes));
            EXPECT_EQ(reply.Entry("OFFSET"), c.offset);
            EXPECT_EQ(reply.entries.count("SAVE"), 0u);
        }
    }
    EXPECT_EQ(Exchange(unit, "RSETF", {{"OFFSET", "0"}}).code(), 20000 + kDetailMissingKey);
    EXPECT_EQ(Exchange(unit, "RSETF", {{"OFFSET", "0"}, {"SIZE", "8"}, {"DATA", ""}}).code(),
              20000 + kDetailUnknownKey);
}

TEST(SettingsAreaTest, ChunksWriteWithinTheAreaOnly) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    // 8000 + 192 ends exactly at 8192 and fits. One byte more is refused as a whole, not cut as a
    // read would be, which is why the bytes read back below are still all 'A'.
    EXPECT_EQ(WriteChunk(unit, 8000, std::string(192, 'A')), 20000);
    EXPECT_EQ(WriteChunk(unit, 8000, std::string(193, 'B')), 20000 + kDetailOutsideArea);
    EXPECT_EQ(WriteChunk(unit, 8192, "C"), 20000 + kDetailOutsideArea);
    EXPECT_EQ(ReadArea(unit, 7999, 193), BytesOf(std::string(1, '\0') + std::string(192, 'A')));
    EXPECT_EQ(Exchange(unit, "WSETF", {{"DATA", "x"}}).code(), 20000 + kDetailMissingKey);
    EXPECT_EQ(Exchange(unit, "WSETF", {{"OFFSET", "0"}}).code(), 20000 + kDetailMissingKey);
    EXPECT_EQ(Exchange(unit, "WSETF", {{"OFFSET", "0"}, {"DATA", "x"}, {"SIZE", "1"}}).code(),
              20000 + kDetailUnknownKey);
    // A chunk and a SAVE are separate requests; together they are malformed, although each key is
    // known.
    EXPECT_EQ(Exchange(unit, "WSETF", {{"OFFSET", "0"}, {"DATA", "x"}, {"SAVE", "1"}}).code(),
              20000 + kDetailMalformed);
}

TEST(SettingsAreaTest, WithoutNeedsSaveChunksAreVisibleAtOnce) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    EXPECT_EQ(WriteChunk(unit, 100, "abc"), 20000);
    EXPECT_EQ(ReadArea(unit, 100, 3), BytesOf("abc"));
}

TEST(SettingsAreaTest, NeedsSaveRefusesChunksOutsideABracket) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, NeedsSave());
    const Bytes before = ReadArea(unit);
    // Code 20006 is status 2 with detail 6, the answer to a chunk sent while no bracket is open.
    EXPECT_EQ(WriteChunk(unit, 0, std::string(512, 'x')), 20006);
    EXPECT_EQ(ReadArea(unit), before);
    // Only the presence of SAVE is checked; a unit without needsSave leaves the key out of its
    // reply.
    EXPECT_EQ(Exchange(unit, "RSETF", {{"OFFSET", "0"}, {"SIZE", "16"}}).entries.count("SAVE"), 1u);
}

TEST(SettingsAreaTest, BracketShowsItsWritesOnlyWhenItClosesCorrectly) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, NeedsSave());
    const Bytes before = ReadArea(unit);
    EXPECT_EQ(Save(unit, 0), 20000);
    EXPECT_EQ(WriteChunk(unit, 0, std::string(512, 'x')), 20000);
    EXPECT_EQ(WriteChunk(unit, 512, std::string(488, 'y')), 20000);
    EXPECT_EQ(ReadArea(unit), before);  // reads see the area, not the pending writes
    // The closing length must equal the bytes written: 512 + 488 = 1000. The read after it takes
    // one byte more, to show that nothing past the transfer changed.
    EXPECT_EQ(Save(unit, 1000), 20000);
    const Bytes after = ReadArea(unit, 0, 1001);
    EXPECT_EQ(after, BytesOf(std::string(512, 'x') + std::string(488, 'y') + std::string(1, '\0')));
    EXPECT_EQ(WriteChunk(unit, 0, "z"), 20006);  // the bracket is closed
}

TEST(SettingsAreaTest, MismatchedClosingLengthIsRefusedAndLeavesTheArea) {
    // The transfer is 1000 bytes, so 999 and 1001 miss by one on either side. Each length gets its
    // own unit, since a refusal also ends the bracket and discards its chunks.
    for (const std::size_t closing : {999u, 1001u, 1u}) {
        EmulatedUnit unit(Model::LX900AW, kAwSerial, NeedsSave());
        const Bytes before = ReadArea(unit);
        EXPECT_EQ(Save(unit, 0), 20000);
        EXPECT_EQ(WriteChunk(unit, 0, std::string(512, 'x')), 20000);
        EXPECT_EQ(WriteChunk(unit, 512, std::string(488, 'y')), 20000);
        EXPECT_EQ(Save(unit, closing), 20000 + kDetailSaveMismatch) << closing;
        EXPECT_EQ(ReadArea(unit), before) << closing;
        EXPECT_EQ(WriteChunk(unit, 0, "z"), 20006) << "the refused bracket is over";
    }
}

TEST(SettingsAreaTest, SaveWithoutAnOpenBracketIsRefused) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, NeedsSave());
    EXPECT_EQ(Save(unit, 10), 20000 + kDetailSaveNotOpen);
    // No bracket is open here either, yet the answer names the range: a negative length is refused
    // before the bracket's state counts.
    EXPECT_EQ(Exchange(unit, "WSETF", {{"SAVE", "-1"}}).code(), 20000 + kDetailBelowRange);
}

TEST(SettingsAreaTest, SaveZeroStartsACutOffBracketAgain) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, NeedsSave());
    EXPECT_EQ(Save(unit, 0), 20000);
    EXPECT_EQ(WriteChunk(unit, 0, "first"), 20000);
    EXPECT_EQ(Save(unit, 0), 20000);  // a new transfer begins; "first" is dropped
    EXPECT_EQ(WriteChunk(unit, 10, "again"), 20000);
    // Only "again" counts, 5 bytes; had "first" been kept, the total would be 10 and the close
    // would be refused. The first ten bytes must therefore still be those of a fresh area.
    EXPECT_EQ(Save(unit, 5), 20000);
    Bytes expected = FreshSettingsArea(kAwSerial);
    expected.resize(10);
    expected.insert(expected.end(), {'a', 'g', 'a', 'i', 'n'});
    EXPECT_EQ(ReadArea(unit, 0, 15), expected);
}

TEST(SettingsAreaTest, AnEmptyTransferClosesWithSaveZero) {
    // Works on the area directly, because bracketOpen() tells opening from closing where the
    // return value is 0 for both. With no chunk written, the second Save(0) matches a length of
    // zero and closes; after a chunk it would start the bracket again.
    SettingsArea area(kAwSerial);
    EXPECT_EQ(area.Save(0), 0);
    EXPECT_TRUE(area.bracketOpen());
    EXPECT_EQ(area.Save(0), 0);
    EXPECT_FALSE(area.bracketOpen());
    EXPECT_EQ(area.bytes(), FreshSettingsArea(kAwSerial));
}

TEST(SettingsAreaTest, BracketWithoutNeedsSaveWorksTheSameWay) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    // Without needsSave a bracket is optional, but once opened it holds chunks back in the same
    // way.
    EXPECT_EQ(Save(unit, 0), 20000);
    EXPECT_EQ(WriteChunk(unit, 100, "abc"), 20000);
    EXPECT_EQ(ReadArea(unit, 100, 3), BytesOf(std::string(3, '\0')));
    // The length counts bytes written, not the end position: a chunk of 3 at offset 100 closes
    // with 3, not 103.
    EXPECT_EQ(Save(unit, 3), 20000);
    EXPECT_EQ(ReadArea(unit, 100, 3), BytesOf("abc"));
}

TEST(SettingsAreaTest, TheDcTakesChunksOfAtMost512Bytes) {
    EmulatedUnit dc(Model::LX900DC, kDcSerial, {});
    EXPECT_EQ(WriteChunk(dc, 0, std::string(512, 'd')), 20000);
    // The offset and end lie well within the area, so only the chunk's own size of 513 can cause
    // the refusal. Byte 512 staying zero shows that no part of it was written.
    EXPECT_EQ(WriteChunk(dc, 512, std::string(513, 'e')), 20000 + kDetailChunkTooLarge);
    EXPECT_EQ(ReadArea(dc, 512, 1), BytesOf(std::string(1, '\0')));
    EXPECT_EQ(ReadArea(dc, 0, 4096).size(), 4096u) << "reads are not limited";
    EmulatedUnit aw(Model::LX900AW, kAwSerial, {});
    EXPECT_EQ(WriteChunk(aw, 0, std::string(8192, 'a')), 20000);
}

}  // namespace
}  // namespace vonnet::emu::test
