#include "core/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/base/LanguageModule.h"

namespace vonnet {
namespace {

struct Utf8Case {
    std::string_view text;
    bool valid;
};

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut short.
constexpr Utf8Case kUtf8Cases[] = {
    {"", true},
    {"abc", true},
    {"\xC2\x80", true},                   // U+0080
    {"\xE3\x81\x82", true},               // あ
    {"\xED\x9F\xBF", true},               // U+D7FF, the last before the surrogates
    {"\xEE\x80\x80", true},               // U+E000, the first after them
    {"\xEF\xBB\xBF", true},               // U+FEFF
    {"\xF0\x90\x80\x80", true},           // U+10000
    {"\xF4\x8F\xBF\xBF", true},           // U+10FFFF
    {"\xC0\xAF", false},                  // overlong '/'
    {"\xC1\xBF", false},                  // overlong
    {"\xE0\x80\xAF", false},              // overlong, three bytes
    {"\xE0\x9F\xBF", false},              // overlong U+07FF
    {"\xF0\x8F\xBF\xBF", false},          // overlong U+FFFF
    {"\xED\xA0\x80", false},              // U+D800
    {"\xED\xBB\xBF", false},              // U+DEFF
    {"\xED\xBF\xBF", false},              // U+DFFF
    {"\xED\xA0\xBD\xED\xB8\x80", false},  // a surrogate pair written as two characters
    {"\xF4\x90\x80\x80", false},          // U+110000
    {"\xF5\x80\x80\x80", false},
    {"\xE3\x81", false},  // cut short
    {"\x80", false},      // a stray continuation byte
    {"\xFF", false},
};

TEST(Utf8, IsValidUtf8TakesWellFormedTextOnly) {
    for (const Utf8Case& c : kUtf8Cases) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(std::string(c.text));
    }
}

TEST(Utf8, LanguageModuleIsTakenOnlyFromWellFormedText) {
    for (const Utf8Case& c : kUtf8Cases) {
        const std::string content = "2221\tVonnet " + std::string(c.text) + "\n";
        const std::optional<LanguageModule> module = LanguageModule::FromContent(content);
        ASSERT_EQ(module.has_value(), c.valid) << testing::PrintToString(std::string(c.text));
        if (module) {
            ASSERT_NE(module->Find(2221), nullptr);
            EXPECT_EQ(*module->Find(2221), "Vonnet " + std::string(c.text));
        }
    }
}

TEST(Utf8, CountsAndCutsInUtf16Units) {
    const std::string text = "a\xE3\x81\x82\xF0\x9F\x98\x80z";  // a, あ, 😀 (two units), z
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(TruncateUtf16(text, 2), "a\xE3\x81\x82");
    // The emoji takes two units: with three left it is not cut in two.
    EXPECT_EQ(TruncateUtf16(text, 3), "a\xE3\x81\x82");
    EXPECT_EQ(TruncateUtf16(text, 4), "a\xE3\x81\x82\xF0\x9F\x98\x80");
    EXPECT_EQ(TruncateUtf16(text, 5), text);
}

}  // namespace
}  // namespace vonnet
