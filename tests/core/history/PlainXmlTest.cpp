#include "core/history/PlainXml.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

struct PlainCase {
    const char* label;
    std::string bytes;
    bool plain;
};

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

// A std::string rather than a literal, so that the cases can put bytes in front of it with +.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><A/>";

class IsPlainXmlTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(IsPlainXmlTest, ClassifiesByTheFirst128Bytes) {
    test::TempDir dir;
    const std::string path = dir.Write("history.dat", GetParam().bytes);
    EXPECT_EQ(IsPlainXml(path), GetParam().plain) << GetParam().label;
}

// 123 blanks put the five bytes at positions 124 to 128, just inside the window; 124 blanks leave
// only four of them in it. The zero-byte case passes its length of 6, because a string built from
// the bare literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Files, IsPlainXmlTest,
    ::testing::Values(PlainCase{"declaration first", kDeclaration, true},
                      PlainCase{"blanks then declaration", " \t\r\n  \r\n" + kDeclaration, true},
                      PlainCase{"byte-order mark first", "\xEF\xBB\xBF" + kDeclaration, false},
                      PlainCase{"declaration ends at byte 128", Blanks(123) + kDeclaration, true},
                      PlainCase{"declaration cut by the window", Blanks(124) + kDeclaration, false},
                      PlainCase{"declaration starts at byte 127", Blanks(127) + kDeclaration,
                                false},
                      PlainCase{"first 128 bytes blank", Blanks(128) + "garbage", true},
                      PlainCase{"exactly 128 blanks", Blanks(128), true},
                      PlainCase{"empty file", "", false},
                      PlainCase{"short file of blanks", Blanks(3), false},
                      PlainCase{"just the five bytes", "<?xml", true},
                      PlainCase{"four of the five bytes", "<?xm", false},
                      PlainCase{"upper-case declaration", "<?XML version=\"1.0\"?><A/>", false},
                      PlainCase{"form feed is not a blank", "\f" + kDeclaration, false},
                      PlainCase{"zero byte first", std::string("\0<?xml", 6), false},
                      PlainCase{"element without declaration", "<HISTORY/>", false},
                      PlainCase{"container", "VNTHIST1VonnetHistory01....", false}));

// An empty file can be read and is not plain, whereas a missing file or a folder gives no bytes to
// judge.
TEST(IsPlainXmlFileTest, FileThatCannotBeReadCountsAsPlain) {
    test::TempDir dir;
    EXPECT_TRUE(IsPlainXml(dir.File("missing.dat")));
    EXPECT_TRUE(IsPlainXml(dir.path().string()));
}

}  // namespace
}  // namespace vonnet
