/*
 * Pins down how a text row corrects what is typed and which balloon explains the correction.
 * Validate edits the text in place and returns whether it changed it; a table of cases runs it
 * with a balloon record, without one, and twice in a row. TextToVar, which trims a text and stores
 * it as the row's value, is tested apart with a table of its own. The last cases take the
 * character helpers one by one: splitting, removing, telling half width from full width, and
 * cutting to a number of code page bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid/PropertyRows.h"
#include "core/grid/StringValidator.h"

namespace vonnet {
namespace {

TEST(TextRowBalloons, DefaultsAreThePlaceholderTexts) {
    const PUPGPString row("l", "");
    const struct {
        const BalloonTip& tip;
        const char* title;
        const char* text;
    } expected[] = {
        {row.emptyBalloon(), "文字列が空のBalloonのタイトル", "文字列が空のBalloonのメッセージ"},
        {row.lengthBalloon(), "文字数制限のBalloonのタイトル", "文字数制限のBalloonのメッセージ"},
        {row.charsBalloon(), "使用文字制限のBalloonのタイトル", "使用文字制限のBalloonメッセージ"},
        {row.fullWidthBalloon(), "全角文字制限のBalloonのタイトル",
         "全角文字制限のBalloonメッセージ"},
    };
    for (const auto& e : expected) {
        EXPECT_TRUE(e.tip.show) << e.title;
        EXPECT_EQ(e.tip.icon, 3) << e.title;
        EXPECT_EQ(e.tip.title, e.title);
        EXPECT_EQ(e.tip.text, e.text);
    }
}

// The placeholders are held once for all rows: a row that changes its balloons must not
// change them for any other row, nor for rows made afterwards.
TEST(TextRowBalloons, ARowsOwnBalloonsLeaveOtherRowsAlone) {
    PUPGPString changed("a", "what a is for");
    const PUPGPString untouched("b", "");
    // The record is filled in the order show, title, text, icon.
    changed.charsBalloon() = {true, "名前に使えない文字", "/ は使えません。", 2};
    changed.emptyBalloon().show = false;
    changed.forbiddenChars = "/";
    // Made after the change, while untouched was made before it, so the loop covers both ways in
    // which a change could leak.
    const PUPGPString later("c", "");

    for (const PUPGPString* row : {&untouched, &later}) {
        EXPECT_EQ(row->charsBalloon().title, "使用文字制限のBalloonのタイトル");
        EXPECT_EQ(row->charsBalloon().icon, 3);
        EXPECT_TRUE(row->emptyBalloon().show);
        EXPECT_EQ(row->description(), "");
    }
    // Its own copy keeps the other placeholders and the description it was made with.
    const PUPGPString& own = changed;
    EXPECT_EQ(own.charsBalloon().text, "/ は使えません。");
    EXPECT_EQ(own.lengthBalloon().title, "文字数制限のBalloonのタイトル");
    EXPECT_EQ(own.description(), "what a is for");

    // The slash is forbidden, so the text becomes "x" and the balloon handed out is the row's
    // changed one, not the placeholder.
    std::string text = "x/";
    BalloonTip balloon;
    EXPECT_TRUE(changed.Validate(text, &balloon));
    EXPECT_EQ(balloon.title, "名前に使えない文字");
    EXPECT_EQ(balloon.icon, 2);
}

TEST(TextRowValidate, WithAllDefaultsChangesNothingAndShowsNoBalloon) {
    const PUPGPString row("l", "");
    // Among these are characters without a code page form, a stray byte followed by a sequence cut
    // short, and a long text: without any setting none of them is touched.
    const std::string texts[] = {
        "", "abc", "x/y:z", "あいう", "ｱｲｳ", "a😀€", "\xFF\xE3\x81", std::string(600, 'w'),
    };
    for (const std::string& original : texts) {
        std::string text = original;
        // Starts out shown and filled, so the check below proves that Validate itself clears show
        // when it has nothing to explain.
        BalloonTip balloon{true, "stale", "stale", 1};
        EXPECT_FALSE(row.Validate(text, &balloon)) << original;
        EXPECT_EQ(text, original);
        EXPECT_FALSE(balloon.show) << original;
    }
}

// After None the order is that of precedence: forbidden characters, then length, then full width,
// then the empty text.
enum class Shown { None, Chars, Length, FullWidth, Empty };

// One case: the row's settings, the typed text, then the text, return value and balloon expected.
// The last field has a default, so that just the cases with a silent chars balloon need to give
// it.
struct ValidateCase {
    const char* name;
    const char* forbidden;
    // Zero or less means no limit.
    int maxLength;
    // Chooses the unit of maxLength: "abあいう" is eight code page bytes but five characters. With
    // bytes chosen, halfWidthOnly has no effect.
    bool countBytes;
    bool halfWidthOnly;
    bool allowEmpty;
    const char* typed;
    const char* result;
    // Stays false for an empty text that is not allowed: it is reported by a balloon, but there is
    // nothing to change.
    bool corrected;
    Shown balloon;
    bool charsBalloonShown = true;
};

class TextRowValidateCases : public ::testing::TestWithParam<ValidateCase> {
  protected:
    // Returns the row's own tip rather than a fixed text, so the cases hold whatever the
    // placeholders say. Null stands for no balloon.
    static const BalloonTip* Expected(const PUPGPString& row, Shown shown) {
        switch (shown) {
            case Shown::Chars:
                return &row.charsBalloon();
            case Shown::Length:
                return &row.lengthBalloon();
            case Shown::FullWidth:
                return &row.fullWidthBalloon();
            case Shown::Empty:
                return &row.emptyBalloon();
            case Shown::None:
                break;
        }
        return nullptr;
    }

    void SetUp() override {
        const ValidateCase& c = GetParam();
        row.forbiddenChars = c.forbidden;
        row.maxLength = c.maxLength;
        row.countBytes = c.countBytes;
        row.halfWidthOnly = c.halfWidthOnly;
        row.allowEmpty = c.allowEmpty;
        // Hiding the balloon does not stop the removal. With a limit of 2, "a/bcd" still loses its
        // slash and is then cut from "abcd" to "ab", and the length balloon explains instead.
        row.charsBalloon().show = c.charsBalloonShown;
    }

    PUPGPString row{"l", ""};
};

// The steps work on each other's results, but one balloon is shown. With a limit of 3 characters
// "ＡaＢbc" is cut to "ＡaＢ", then loses its full-width letters and ends as "a"; the cut came first,
// so the length balloon is the one expected.
TEST_P(TextRowValidateCases, CorrectsAndExplainsWithOneBalloon) {
    const ValidateCase& c = GetParam();

    std::string text = c.typed;
    // Starts hidden and blank, so a matching title can only have come from Validate.
    BalloonTip balloon{false, "", "", 3};
    EXPECT_EQ(row.Validate(text, &balloon), c.corrected);
    EXPECT_EQ(text, c.result);
    const BalloonTip* expected = Expected(row, c.balloon);
    if (expected == nullptr) {
        EXPECT_FALSE(balloon.show);
    } else {
        EXPECT_TRUE(balloon.show);
        EXPECT_EQ(balloon.title, expected->title);
        EXPECT_EQ(balloon.text, expected->text);
        EXPECT_EQ(balloon.icon, expected->icon);
    }
}

// The text and the return value must not depend on whether the caller wants an explanation.
TEST_P(TextRowValidateCases, CorrectsTheSameWithoutABalloonRecord) {
    const ValidateCase& c = GetParam();
    std::string text = c.typed;
    EXPECT_EQ(row.Validate(text, nullptr), c.corrected);
    EXPECT_EQ(text, c.result);
}

TEST_P(TextRowValidateCases, ASecondPassFindsNothingToCorrect) {
    const ValidateCase& c = GetParam();
    std::string text = c.typed;
    row.Validate(text, nullptr);
    const std::string once = text;
    EXPECT_FALSE(row.Validate(text, nullptr));
    EXPECT_EQ(text, once);
}

// forbidden, maxLength, countBytes, halfWidthOnly, allowEmpty, typed, result, corrected, balloon
INSTANTIATE_TEST_SUITE_P(
    Steps, TextRowValidateCases,
    ::testing::Values(
        ValidateCase{"forbidden_removed", "/:", 0, true, false, true, "x/y:z", "xyz", true,
                     Shown::Chars},
        ValidateCase{"forbidden_none_present", "/:", 0, true, false, true, "xyz", "xyz", false,
                     Shown::None},
        ValidateCase{"forbidden_double_byte", "・", 0, true, false, true, "a・b・", "ab", true,
                     Shown::Chars},
        ValidateCase{"bytes_cut_before_a_pair_crossing_the_limit", "", 5, true, false, true,
                     "abあいう", "abあ", true, Shown::Length},
        ValidateCase{"bytes_exact_fit", "", 4, true, false, true, "abあ", "abあ", false,
                     Shown::None},
        ValidateCase{"bytes_half_width_katakana_are_one_byte", "", 3, true, false, true, "ｱｲｳｴ",
                     "ｱｲｳ", true, Shown::Length},
        ValidateCase{"bytes_first_character_too_wide", "", 1, true, false, true, "あ", "", true,
                     Shown::Length},
        // Characters without a code page form: kept while nothing is cut, '?' once it is.
        ValidateCase{"bytes_unmappable_kept_when_not_cut", "", 4, true, false, true, "€€€€", "€€€€",
                     false, Shown::None},
        ValidateCase{"bytes_unmappable_read_back_when_cut", "", 3, true, false, true, "€€€€", "???",
                     true, Shown::Length},
        ValidateCase{"characters_keep_five", "", 5, false, false, true, "abあいう", "abあいう",
                     false, Shown::None},
        ValidateCase{"characters_cut_to_four", "", 4, false, false, true, "abあいう", "abあい",
                     true, Shown::Length},
        ValidateCase{"characters_count_code_points", "", 2, false, false, true, "a😀b", "a😀", true,
                     Shown::Length},
        ValidateCase{"no_limit_at_zero", "", 0, false, false, true, "abcdef", "abcdef", false,
                     Shown::None},
        ValidateCase{"no_limit_below_zero", "", -1, true, false, true, "abcdef", "abcdef", false,
                     Shown::None},
        ValidateCase{"full_width_removed", "", 0, false, true, true, "aＡbＢ", "ab", true,
                     Shown::FullWidth},
        ValidateCase{"full_width_kana_removed_half_width_kept", "", 0, false, true, true, "ｱあa 1",
                     "ｱa 1", true, Shown::FullWidth},
        ValidateCase{"full_width_left_alone_when_counting_bytes", "", 0, true, true, true, "aＡbＢ",
                     "aＡbＢ", false, Shown::None},
        ValidateCase{"empty_reported_not_corrected", "", 0, true, false, false, "", "", false,
                     Shown::Empty},
        ValidateCase{"empty_allowed", "", 0, true, false, true, "", "", false, Shown::None},
        // Precedence: the first step that corrected explains, later ones stay silent.
        ValidateCase{"forbidden_wins_over_empty", "/", 0, true, false, false, "//", "", true,
                     Shown::Chars},
        ValidateCase{"forbidden_wins_over_length", "/", 2, true, false, true, "a/bcd", "ab", true,
                     Shown::Chars},
        ValidateCase{"length_wins_over_full_width", "", 3, false, true, true, "ＡaＢbc", "a", true,
                     Shown::Length},
        ValidateCase{"length_wins_over_empty", "", 1, true, false, false, "あ", "", true,
                     Shown::Length},
        ValidateCase{"full_width_wins_over_empty", "", 0, false, true, false, "ＡＢ", "", true,
                     Shown::FullWidth},
        ValidateCase{"forbidden_leaving_nothing_skips_full_width", "Ａ", 0, false, true, true, "Ａ",
                     "", true, Shown::Chars},
        // A balloon switched off leaves the choice to the next step.
        ValidateCase{"silent_chars_balloon_lets_length_explain", "/", 2, false, false, true,
                     "a/bcd", "ab", true, Shown::Length, false},
        ValidateCase{"silent_chars_balloon_lets_empty_explain", "/", 0, true, false, false, "/", "",
                     true, Shown::Empty, false}),
    [](const ::testing::TestParamInfo<ValidateCase>& param) {
        // GoogleTest makes this part of the test's name, so the case names must be unique and hold
        // just letters, digits and underscores.
        return std::string(param.param.name);
    });

// One malformed byte keeps the full-width step from touching the text at all: the "Ａ" stays too,
// though it would be removed from a well-formed text.
TEST(TextRowValidate, LeavesATextThatCannotBeClassifiedAlone) {
    PUPGPString row("l", "");
    row.countBytes = false;
    row.halfWidthOnly = true;
    std::string text = "Ａ\xFF";
    BalloonTip balloon;
    EXPECT_FALSE(row.Validate(text, &balloon));
    EXPECT_EQ(text, "Ａ\xFF");
    EXPECT_FALSE(balloon.show);
}

struct CommitCase {
    // A set of characters, not a string to match: with "ab" both ends of "abXbaYab" are stripped
    // while they are in the set, and the "ba" in the middle stays.
    const char* trim;
    bool allowEmpty;
    const char* typed;
    const char* stored;
};

TEST(TextRowCommit, TrimsBothEndsAndRefusesEmptyWhenNotAllowed) {
    const CommitCase cases[] = {
        {"", true, "  a b  ", "  a b  "},
        {" ", true, "  a b  ", "a b"},
        {" 　", true, "　 あ い　 ", "あ い"},
        {"ab", true, "abXbaYab", "XbaY"},
        {" ", true, "   ", ""},
        {" ", false, "   ", "previous"},
        {"", false, "", "previous"},
        {"", true, "", ""},
    };
    for (const CommitCase& c : cases) {
        PUPGPString row("l", "");
        row.trimChars = c.trim;
        row.allowEmpty = c.allowEmpty;
        // A known value to start from, so that a refused text shows up as the old value still
        // being there.
        row.SetValue(RowValue{std::string("previous")});
        // True for the refused texts as well, so the stored value is what tells a refusal.
        // Trimming comes before the test for empty: three blanks are refused when blanks are
        // trimmed.
        EXPECT_TRUE(row.TextToVar(c.typed)) << c.typed;
        EXPECT_EQ(row.ValueText(), c.stored) << "[" << c.typed << "]";
    }
}

TEST(TextRowCommit, TrimsWholeCharactersNotBytes) {
    // あ is E3 81 82 and い is E3 81 84: sharing bytes must not make them the same character.
    PUPGPString row("l", "");
    // Trimmed byte by byte, い would lose its E3 81 as well and leave a lone 84.
    row.trimChars = "あ";
    EXPECT_TRUE(row.TextToVar("あいあ"));
    EXPECT_EQ(row.ValueText(), "い");
}

TEST(TextCharacters, SplitsMalformedInputByteByByte) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(SplitCharacters("aあ😀"), (Pieces{"a", "あ", "😀"}));
    // E3 announces three bytes and two are there, so each becomes a piece of its own; none is
    // dropped or joined.
    EXPECT_EQ(SplitCharacters("a\xE3\x81"), (Pieces{"a", "\xE3", "\x81"}));
    EXPECT_EQ(SplitCharacters("\xC0\xAF"), (Pieces{"\xC0", "\xAF"}));              // overlong
    EXPECT_EQ(SplitCharacters("\xED\xA0\x80"), (Pieces{"\xED", "\xA0", "\x80"}));  // surrogate
    // These bytes would decode to 110000 hex, one past the last code point.
    EXPECT_EQ(SplitCharacters("\xF4\x90\x80\x80").size(), 4u);                     // past U+10FFFF
    EXPECT_TRUE(SplitCharacters("").empty());
}

TEST(TextCharacters, RemovesMalformedBytesOnlyWhenListed) {
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    std::string text =
        "a\xFF"
        "b";
    EXPECT_FALSE(RemoveCharacters(text, "c"));
    EXPECT_EQ(text,
              "a\xFF"
              "b");
    // The listed byte is malformed too and matches as a piece by itself.
    EXPECT_TRUE(RemoveCharacters(text, "\xFF"));
    EXPECT_EQ(text, "ab");
}

TEST(TextCharacters, HalfWidthIsWhatTakesOneCodePageByte) {
    // Both half-width ranges are tested on each side of their edges: 7F, FF61 and FF9F are in,
    // while 80, FF60 and FFA0 are out.
    const struct {
        char32_t character;
        bool half;
    } cases[] = {{U'\0', true},     {U'A', true},     {U'~', true},      {U'\x7F', true},
                 {U'\x80', false},  {U'\xA5', false}, {U'é', false},     {U'\xFF60', false},
                 {U'\xFF61', true}, {U'ｱ', true},     {U'\xFF9F', true}, {U'\xFFA0', false},
                 {U'Ａ', false},    {U'あ', false},   {U'😀', false}};
    for (const auto& c : cases) {
        // Cast to a number because C++20 streams refuse a char32_t.
        EXPECT_EQ(IsHalfWidth(c.character), c.half) << static_cast<unsigned>(c.character);
    }
}

TEST(TextCharacters, CodePageCutNeverSplitsAPair) {
    std::string text = "あい";
    // Each kana takes two bytes, so a limit of 3 falls inside the second one, which goes whole and
    // leaves two bytes.
    EXPECT_TRUE(CutToCp932Bytes(text, 3));
    EXPECT_EQ(text, "あ");
    text = "あい";
    EXPECT_FALSE(CutToCp932Bytes(text, 4));
    EXPECT_EQ(text, "あい");
    text = "a";
    // Zero leaves no room here, unlike maxLength, where it lifts the limit.
    EXPECT_TRUE(CutToCp932Bytes(text, 0));
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace vonnet
