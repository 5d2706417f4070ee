// A file's lines one at a time: across the blocks it is read in, with the bound on a line's
// length, and only from a regular file that is no link.
#include "core/platform/FileLines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace vonnet::platform {
namespace {

// One call of the callback as a value; the defaulted comparison lets a test compare the whole
// sequence at once.
struct Line {
    std::string text;
    bool tooLong;
    friend bool operator==(const Line&, const Line&) = default;
};

// Copies each text, so the result does not depend on how long the view given to the callback stays
// valid. The outcome goes into result, overwriting that of an earlier call.
std::vector<Line> Lines(const std::string& path, std::size_t max, LinesResult& result) {
    std::vector<Line> lines;
    result = ReadFileLines(path, max, [&](std::string_view text, bool tooLong) {
        lines.push_back({std::string(text), tooLong});
    });
    return lines;
}

TEST(FileLines, EveryLineAcrossTheBlocks) {
    const test::TempDir dir;
    // Lines that end on, just before and just after the 64 KiB blocks.
    const std::string a(65535, 'a');
    // The first line end is byte 65535, the last of block one. The b's fill block two exactly, so
    // their line end is the first byte of block three. The empty line follows, then a last line
    // with no line end.
    const std::string b(65536, 'b');
    const std::string c(3, 'c');
    const std::string path = dir.Write("log", a + "\n" + b + "\n\n" + c);
    LinesResult result;
    EXPECT_EQ(Lines(path, 1 << 20, result),
              (std::vector<Line>{{a, false}, {b, false}, {"", false}, {c, false}}));
    EXPECT_EQ(result.outcome, LinesOutcome::Read);
}

// With a bound of 5, "12345" still fits and "123456" does not. A line that is too long arrives
// once, as empty text with the flag set, even when it spans several blocks or ends the file
// without a line end. The lines after it are read as usual and the outcome stays Read.
TEST(FileLines, ALineOverTheBoundIsPassedOverWhole) {
    const test::TempDir dir;
    const std::string path =
        dir.Write("log", "12345\n123456\n" + std::string(200000, 'x') + "\nok\n1234567");
    LinesResult result;
    EXPECT_EQ(
        Lines(path, 5, result),
        (std::vector<Line>{{"12345", false}, {"", true}, {"", true}, {"ok", false}, {"", true}}));
    EXPECT_EQ(result.outcome, LinesOutcome::Read);
}

TEST(FileLines, AnEmptyFileHasNoLines) {
    const test::TempDir dir;
    LinesResult result;
    EXPECT_TRUE(Lines(dir.Write("log", ""), 10, result).empty());
    EXPECT_EQ(result.outcome, LinesOutcome::Read);
    // A line end closes a line and does not open another, so a lone one makes one empty line, not
    // two.
    EXPECT_EQ(Lines(dir.Write("one", "\n"), 10, result), (std::vector<Line>{{"", false}}));
}

// No lines arrive in any of these cases, so only the outcome tells them apart. The link leads to a
// readable file and is still refused.
TEST(FileLines, OnlyARegularFileIsRead) {
    const test::TempDir dir;
    const std::string target = dir.Write("target", "line\n");
    std::filesystem::create_symlink(target, dir.path() / "link");
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    LinesResult result;
    EXPECT_TRUE(Lines(dir.File("none"), 10, result).empty());
    EXPECT_EQ(result.outcome, LinesOutcome::Missing);
    EXPECT_TRUE(Lines(dir.File("none/deeper"), 10, result).empty());
    EXPECT_EQ(result.outcome, LinesOutcome::Missing);
    EXPECT_TRUE(Lines(dir.File("link"), 10, result).empty());
    EXPECT_EQ(result.outcome, LinesOutcome::IsLink);
    EXPECT_TRUE(Lines(dir.File("folder"), 10, result).empty());
    EXPECT_EQ(result.outcome, LinesOutcome::NotRegular);
    EXPECT_TRUE(Lines(dir.File("fifo"), 10, result).empty());
    EXPECT_EQ(result.outcome, LinesOutcome::NotRegular);
    EXPECT_TRUE(Lines("/dev/zero", 10, result).empty());
    EXPECT_EQ(result.outcome, LinesOutcome::NotRegular);
}

}  // namespace
}  // namespace vonnet::platform
