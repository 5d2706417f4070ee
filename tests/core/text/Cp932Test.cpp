#include "core/text/Cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vonnet {
namespace {

TEST(Cp932, ConvertsJapaneseBothWays) {
    const std::string text = "倉庫Ａ ｶﾀｶﾅ abc";
    const std::string bytes = ToCp932(text);
    // 倉 = 91 71, 庫 = 8C C9, Ａ = 82 60, then half-width katakana take one byte each.
    EXPECT_EQ(bytes.substr(0, 6), "\x91\x71\x8C\xC9\x82\x60");
    EXPECT_EQ(bytes.substr(7, 4), "\xB6\xC0\xB6\xC5");
    EXPECT_EQ(bytes.size(), 15u);
    EXPECT_EQ(FromCp932(bytes), text);
}

TEST(Cp932, CharactersWithoutAFormBecomeQuestionMarks) {
    EXPECT_EQ(ToCp932("a😀b"), "a?b");
    EXPECT_EQ(ToCp932("Ω€"), "\x83\xB6?");  // Greek omega exists, the euro sign does not
    // A malformed UTF-8 sequence is one default character per broken piece, never dropped text.
    EXPECT_EQ(ToCp932("x\xE3\x81y"), "x?y");
    EXPECT_EQ(ToCp932("\xFF"), "?");
}

TEST(Cp932, BrokenBytesAtTheEndConvertAsTheyDoWithinTheText) {
    struct Case {
        std::string_view utf8;
        std::string_view cp932;
    };
    // A byte that opens no sequence and a stray continuation byte are a '?' each, wherever
    // they stand; a sequence cut off at the end is one '?'. F4 90 opens no character (it
    // would be above U+10FFFF), so F4, 90 and 80 are three pieces, as are the bytes of a
    // surrogate and of an overlong form.
    for (const Case c :
         {Case{"\xFC\xBF", "??"}, Case{"\xF8\x88\x80\x80", "????"}, Case{"a\xE3\x81", "a?"},
          Case{"a\xF4\x90\x80", "a???"}, Case{"a\xF4\x8F\xBF", "a?"}, Case{"\xED\xA0\x80", "???"},
          Case{"\xE0\x80\xAF", "???"}, Case{"\xC0\xAF", "??"}}) {
        EXPECT_EQ(ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(ToCp932(std::string(c.utf8) + "z"), std::string(c.cp932) + "z") << c.utf8;
    }
}

TEST(Cp932, UndecodableBytesBecomeTheDefaultCharacter) {
    EXPECT_EQ(FromCp932("A\x81"), "A\xE3\x83\xBB");  // a lead byte cut off at the end
    EXPECT_EQ(FromCp932("\x81\x0A"
                        "B"),
              "\xE3\x83\xBB\nB");  // a bad trail byte is kept
}

TEST(Cp932, CountsBytesForLimits) {
    EXPECT_EQ(Cp932ByteCount("ABCD"), 4u);
    EXPECT_EQ(Cp932ByteCount("冷蔵室"), 6u);
    EXPECT_EQ(Cp932ByteCount("ｱｲ"), 2u);
    EXPECT_EQ(Cp932ByteCount(""), 0u);
}

TEST(Cp932, LeadBytes) {
    struct Case {
        unsigned char byte;
        bool lead;
    };
    for (const Case c : {Case{0x80, false}, Case{0x81, true}, Case{0x9F, true}, Case{0xA0, false},
                         Case{0xB6, false}, Case{0xDF, false}, Case{0xE0, true}, Case{0xFC, true},
                         Case{0xFD, false}, Case{0x41, false}}) {
        EXPECT_EQ(IsCp932LeadByte(c.byte), c.lead) << static_cast<int>(c.byte);
    }
}

}  // namespace
}  // namespace vonnet
