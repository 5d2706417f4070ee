/*
 * Checks the printf-like filling of texts from a typed argument list, and the measuring and
 * cutting of UTF-8 text in UTF-16 units. Arguments are matched to conversions by position and
 * kind, and what cannot be matched stays in the text.
 */
#include "core/base/Format.h"

#include <gtest/gtest.h>

#include "core/base/Utf8.h"

namespace vonnet {
namespace {

TEST(FormatText, FillsConversionsInOrder) {
    EXPECT_EQ(FormatText("失敗しました。(%d)", {std::int64_t{9203}}), "失敗しました。(9203)");
    EXPECT_EQ(FormatText("%08X", {std::int64_t{0xABCD}}), "0000ABCD");
    EXPECT_EQ(FormatText("%08X", {std::int64_t{0x189c1234}}), "189C1234");
    // The arguments are 64 bits wide but %u prints 32, so -1 becomes 4294967295.
    EXPECT_EQ(FormatText("%x/%u", {std::int64_t{255}, std::int64_t{-1}}), "ff/4294967295");
    EXPECT_EQ(FormatText("(%d)\n%s", {std::int64_t{-12}, std::string_view("/a b")}), "(-12)\n/a b");
    // The width counts the sign: -7 under %03d is -07, not -007.
    EXPECT_EQ(
        FormatText("%3d|%03d|%5s", {std::int64_t{7}, std::int64_t{-7}, std::string_view("ab")}),
        "  7|-07|   ab");
    EXPECT_EQ(FormatText("100%%", {}), "100%");
}

TEST(FormatText, ConversionsWithoutAFittingArgumentStayAsTheyStand) {
    // Texts can come from a file on disk: a stray conversion must not reach for arguments.
    EXPECT_EQ(FormatText("%s %d %n %p", {}), "%s %d %n %p");
    EXPECT_EQ(FormatText("%d", {std::string_view("x")}), "%d");
    // The one argument goes to the first %s; the second finds none left and stays.
    EXPECT_EQ(FormatText("%s%s", {std::string_view("x")}), "x%s");
    EXPECT_EQ(FormatText("end %", {std::int64_t{1}}), "end %");
}

TEST(Utf16Length, CountsUnitsAndCutsOnCharacters) {
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("日本"), 2u);
    EXPECT_EQ(Utf16Length("a😀"), 3u);
    EXPECT_EQ(TruncateUtf16("日本語", 2), "日本");
    EXPECT_EQ(TruncateUtf16("a😀b", 2), "a");  // the pair is not split
    EXPECT_EQ(TruncateUtf16("abc", 10), "abc");
}

}  // namespace
}  // namespace vonnet
