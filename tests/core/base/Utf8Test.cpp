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

// What each text becomes when made valid: one U+FFFD per maximal ill-formed subpart (the
// longest start of a well-formed sequence, else one byte), the rest kept as it is.
struct RepairCase {
    std::string_view text;
    std::string_view valid;
};

#define FFFD "\xEF\xBF\xBD"  // U+FFFD
constexpr RepairCase kRepairCases[] = {
    {"", ""},
    {"abc", "abc"},
    {"\xC2\x80", "\xC2\x80"},
    {"\xE3\x81\x82", "\xE3\x81\x82"},
    {"\xED\x9F\xBF", "\xED\x9F\xBF"},
    {"\xEE\x80\x80", "\xEE\x80\x80"},
    {"\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
    {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"\x7F", "\x7F"},
    // Overlong forms: their lead byte opens no sequence that could go on, so every byte is
    // a subpart of its own.
    {"\xC0\xAF", FFFD FFFD},
    {"\xC1\xBF", FFFD FFFD},
    {"\xE0\x80\xAF", FFFD FFFD FFFD},
    {"\xE0\x9F\xBF", FFFD FFFD FFFD},
    {"\xF0\x8F\xBF\xBF", FFFD FFFD FFFD FFFD},
    // Surrogates, alone and as a pair written as two characters.
    {"\xED\xA0\x80", FFFD FFFD FFFD},
    {"a\xED\xBF\xBF"
     "b",
     "a" FFFD FFFD FFFD "b"},
    {"\xED\xA0\xBD\xED\xB8\x80", FFFD FFFD FFFD FFFD FFFD FFFD},
    // Cut short: what there is of the sequence is one subpart, whatever follows.
    {"\xC2", FFFD},
    {"\xE3\x81", FFFD},
    {"\xE3\x81z", FFFD "z"},
    {"\xF0\x9F\x98", FFFD},
    {"\xF0\x9F\x98\xE3\x81\x82", FFFD "\xE3\x81\x82"},
    {"\xE3\x81\xE3\x81\x82", FFFD "\xE3\x81\x82"},
    // Above U+10FFFF, and bytes that open nothing.
    {"\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
    {"\xF5\x80\x80\x80", FFFD FFFD FFFD FFFD},
    {"\xF8\x88\x80\x80\x80", FFFD FFFD FFFD FFFD FFFD},
    {"\xFE\xFF", FFFD FFFD},
    // Stray continuation bytes.
    {"\x80", FFFD},
    {"a\x80\xBF"
     "b",
     "a" FFFD FFFD "b"},
    // The example of the Unicode Standard's U+FFFD substitution (chapter 3).
    {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     "a" FFFD FFFD FFFD "b" FFFD "c" FFFD FFFD "d"},
};
#undef FFFD

TEST(Utf8, MakeValidReplacesEachIllFormedSubpart) {
    for (const RepairCase& c : kRepairCases) {
        const std::string shown = testing::PrintToString(std::string(c.text));
        EXPECT_EQ(MakeValidUtf8(c.text), c.valid) << shown;
        EXPECT_TRUE(IsValidUtf8(MakeValidUtf8(c.text))) << shown;
        EXPECT_EQ(IsValidUtf8(c.text), c.text == c.valid) << shown;
    }
}

TEST(Utf8, StepsOverOneCharacterOrOneSubpart) {
    struct StepCase {
        std::string_view text;
        std::size_t length;
        bool valid;
    };
    for (const StepCase& c : {StepCase{"a", 1, true}, StepCase{"\xE3\x81\x82z", 3, true},
                              StepCase{"\xF0\x9F\x98\x80", 4, true},
                              StepCase{"\xF0\x9F\x98z", 3, false}, StepCase{"\xE0\x9F", 1, false},
                              StepCase{"\xED\xA0\x80", 1, false}, StepCase{"\xC2", 1, false},
                              StepCase{"\xF4\x8F\xBF", 3, false}, StepCase{"\xBF", 1, false}}) {
        const Utf8Sequence step = Utf8SequenceAt(c.text, 0);
        EXPECT_EQ(step.length, c.length) << testing::PrintToString(std::string(c.text));
        EXPECT_EQ(step.valid, c.valid) << testing::PrintToString(std::string(c.text));
    }
}

TEST(Utf8, CountsAnIllFormedSubpartAsTheOneUnitItIsShownAs) {
    EXPECT_EQ(Utf16Length("\xE3\x81z"), 2u);
    EXPECT_EQ(Utf16Length("\xED\xA0\x80"), 3u);
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98"), 1u);
    EXPECT_EQ(TruncateUtf16("\xF0\x9F\x98z", 1), "\xF0\x9F\x98");
    EXPECT_EQ(TruncateUtf16("a\xED\xA0\x80", 2), "a\xED");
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
