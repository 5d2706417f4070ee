#include "core/text/Base64.h"

#include <gtest/gtest.h>

namespace vonnet {
namespace {

Bytes B(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST(Base64, DecodesStandardTextWithBlanks) {
    EXPECT_EQ(DecodeBase64("TWFu"), B("Man"));
    EXPECT_EQ(DecodeBase64("TWE="), B("Ma"));
    EXPECT_EQ(DecodeBase64("TQ=="), B("M"));
    EXPECT_EQ(DecodeBase64(" TW\r\nFu\tTQ== \n"), B("ManM"));
    EXPECT_EQ(DecodeBase64("+/+/"), (Bytes{0xFB, 0xFF, 0xBF}));
    EXPECT_EQ(DecodeBase64("TWE"), B("Ma"));  // padding left out
}

TEST(Base64, TextThatDoesNotDecodeGivesAnEmptyBlock) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length, so the last entry arrives as four characters; a plain
    // literal would end at its NUL.
    for (const std::string_view text : {"TW-u"sv, "T"sv, "TWFuT"sv, "TQ=a"sv, "TQ==="sv, "T==="sv,
                                        "TWE=TWFu"sv, "-_"sv, "TW\0u"sv}) {
        EXPECT_TRUE(DecodeBase64(text).empty()) << text;
    }
    EXPECT_TRUE(DecodeBase64("").empty());
}

TEST(Base64, EncodesAndDecodesEveryLength) {
    Bytes data;
    for (int i = 0; i < 40; ++i) {
        // Checked before the push, so i is also the length under test, starting with the empty
        // block.
        EXPECT_EQ(DecodeBase64(EncodeBase64(data)), data) << i;
        data.push_back(static_cast<std::uint8_t>(i * 37 + 5));
    }
    EXPECT_EQ(EncodeBase64(B("Ma")), "TWE=");
}

}  // namespace
}  // namespace vonnet
