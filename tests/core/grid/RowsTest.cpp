#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/grid/PropertyRows.h"

namespace vonnet {
namespace {

TEST(GroupRow, StartsWithTheDefaultsAndHoldsNoValue) {
    const auto group = MakeGroupRow("基本設定");
    EXPECT_EQ(group->label(), "基本設定");
    EXPECT_TRUE(group->IsGroup());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(group->value()));
    EXPECT_FALSE(group->locked);
    EXPECT_EQ(group->lockedNameColour, kGrayText);
    EXPECT_EQ(group->lockedValueColour, kGrayText);
    EXPECT_FALSE(group->highlight);
    // The changed colour is red by default, so the low byte of a colour is its red part.
    EXPECT_EQ(group->changedNameColour, 0x0000FFu);
    EXPECT_EQ(group->changedValueColour, 0x0000FFu);
    EXPECT_EQ(group->nameIndent, 0);
    EXPECT_FALSE(group->savedAllowEdit);
    EXPECT_EQ(group->parent(), nullptr);
    EXPECT_TRUE(group->subRows().empty());
    EXPECT_EQ(group->ValueText(), "");
}

TEST(GroupRow, IsNeverModified) {
    const auto group = MakeGroupRow("g");
    // A group ignores SetValue without an error and refuses text by returning false. Its value
    // stays monostate, so it can't become modified and its name stays black.
    group->SetValue(RowValue{std::string("x")});
    EXPECT_FALSE(group->modified());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(group->value()));
    EXPECT_FALSE(group->TextToVar("x"));
    EXPECT_FALSE(group->modified());
    EXPECT_EQ(group->NameColour(), kBlack);
}

TEST(GroupRow, OwnsItsSubRowsAndIsTheirParent) {
    auto group = MakeGroupRow("g");
    // The returned references stay valid when more rows are added, because the list holds pointers
    // and the rows themselves don't move. They end with the group, which owns them.
    PUPGPBase& first = group->AddSubItem(MakeReadOnlyRow("a", "1"));
    PUPGPBase& second = group->AddSubItem(MakeReadOnlyRow("b", "2"));
    ASSERT_EQ(group->subRows().size(), 2u);
    EXPECT_EQ(group->subRows()[0].get(), &first);
    EXPECT_EQ(group->subRows()[1].get(), &second);
    EXPECT_EQ(first.parent(), group.get());
    EXPECT_EQ(second.label(), "b");
    // A null row is refused before the list changes, so code that walks the sub-rows can
    // dereference each entry.
    EXPECT_THROW(group->AddSubItem(nullptr), std::invalid_argument);
    EXPECT_EQ(group->subRows().size(), 2u);
}

TEST(ReadOnlyRow, IsModifiedButDrawnBlack) {
    const auto row = MakeReadOnlyRow("シリアル番号", "0A1B2C3D");
    EXPECT_EQ(row->label(), "シリアル番号");
    EXPECT_FALSE(row->IsGroup());
    EXPECT_EQ(row->ValueText(), "0A1B2C3D");
    EXPECT_TRUE(row->locked);
    // The reference value stays the empty text the row was made with.
    EXPECT_TRUE(row->modified());
    EXPECT_EQ(row->referenceValue(), RowValue{std::string()});
    EXPECT_EQ(row->NameColour(), kBlack);
    EXPECT_EQ(row->ValueColour(), kBlack);
    EXPECT_EQ(row->lockedNameColour, kBlack);
    EXPECT_EQ(row->lockedValueColour, kBlack);
}

TEST(ReadOnlyRow, WithAnEmptyTextIsNotModified) {
    // The empty text equals the empty reference, so this is the one read-only row here that isn't
    // modified.
    const auto row = MakeReadOnlyRow("l", "");
    EXPECT_FALSE(row->modified());
    EXPECT_EQ(row->ValueText(), "");
}

TEST(ReadOnlyRow, KeepsTheValidatorDefaults) {
    const auto row = MakeReadOnlyRow("l", "v");
    EXPECT_TRUE(row->allowEmpty);
    EXPECT_TRUE(row->countBytes);
    EXPECT_FALSE(row->halfWidthOnly);
    EXPECT_EQ(row->maxLength, 0);
    EXPECT_EQ(row->trimChars, "");
    EXPECT_EQ(row->forbiddenChars, "");
    EXPECT_EQ(row->description(), "");
}

// Distinct colours in every field show which one a state picks.
struct ColourCase {
    bool locked;
    bool highlight;
    bool modified;
    Colour name;
    Colour value;
};

class RowColours : public ::testing::TestWithParam<ColourCase> {};

// Highlight alone is enough for the changed colours, even if the value equals the reference.
// Locked is decided first: a locked row that is both highlighted and modified still gets 0x111111
// and 0x222222.
TEST_P(RowColours, LockedWinsOverChangedWhichWinsOverBlack) {
    const ColourCase& c = GetParam();
    PUPGPString row("l", "");
    row.lockedNameColour = 0x111111;
    row.lockedValueColour = 0x222222;
    row.changedNameColour = 0x333333;
    row.changedValueColour = 0x444444;
    row.locked = c.locked;
    row.highlight = c.highlight;
    // The row starts with an empty text, so setting an empty one again leaves it unmodified. The
    // check below is fatal, since the colours mean nothing if the state isn't the intended one.
    row.SetValue(RowValue{std::string(c.modified ? "changed" : "")});
    ASSERT_EQ(row.modified(), c.modified);
    EXPECT_EQ(row.NameColour(), c.name);
    EXPECT_EQ(row.ValueColour(), c.value);
}

INSTANTIATE_TEST_SUITE_P(States, RowColours,
                         ::testing::Values(ColourCase{false, false, false, kBlack, kBlack},
                                           ColourCase{false, false, true, 0x333333, 0x444444},
                                           ColourCase{false, true, false, 0x333333, 0x444444},
                                           ColourCase{false, true, true, 0x333333, 0x444444},
                                           ColourCase{true, false, false, 0x111111, 0x222222},
                                           ColourCase{true, false, true, 0x111111, 0x222222},
                                           ColourCase{true, true, true, 0x111111, 0x222222}));

TEST(ValueRow, DefaultChangedColourIsRed) {
    PUPGPString row("l", "");
    row.SetValue(RowValue{std::string("x")});
    EXPECT_EQ(row.NameColour(), kRed);
    EXPECT_EQ(row.ValueColour(), kRed);
}

TEST(ValueRow, AcceptValueMakesTheValueTheReference) {
    PUPGPString row("l", "");
    // modified() has no memory of edits: after "first" is accepted, the original empty text counts
    // as a change, and typing "first" again clears the mark.
    row.SetValue(RowValue{std::string("first")});
    ASSERT_TRUE(row.modified());
    row.AcceptValue(false);
    EXPECT_FALSE(row.modified());
    EXPECT_EQ(row.referenceValue(), RowValue{std::string("first")});
    EXPECT_EQ(row.NameColour(), kBlack);

    // Going back to the old value is now a change; the accepted one again is not.
    row.SetValue(RowValue{std::string()});
    EXPECT_TRUE(row.modified());
    row.SetValue(RowValue{std::string("first")});
    EXPECT_FALSE(row.modified());
    row.AcceptValue(true);
    EXPECT_FALSE(row.modified());
}

TEST(ValueRow, ADifferentAlternativeIsADifferentValue) {
    PUPGPString row("l", "");
    // Values are equal only if their kind matches too, so a signed 0 differs from an unsigned 0
    // although both are shown as "0". Code that sets a value has to use the kind the row already
    // holds, or the row looks changed.
    row.SetValue(RowValue{std::int32_t{0}});
    EXPECT_TRUE(row.modified());
    row.AcceptValue(false);
    row.SetValue(RowValue{std::uint32_t{0}});
    EXPECT_TRUE(row.modified());
    row.SetValue(RowValue{std::int32_t{0}});
    EXPECT_FALSE(row.modified());
}

struct ValueTextCase {
    RowValue value;
    std::string text;
};

TEST(ValueRow, ShowsIntegersInDecimalWhateverTheirWidth) {
    // The 8-bit kinds matter most here: written to a stream directly they would come out as
    // characters, not as -1 and 255.
    const ValueTextCase cases[] = {
        {RowValue{std::int8_t{-1}}, "-1"},
        {RowValue{std::uint8_t{255}}, "255"},
        {RowValue{std::int16_t{-32768}}, "-32768"},
        {RowValue{std::uint16_t{65535}}, "65535"},
        {RowValue{std::int32_t{INT32_MIN}}, "-2147483648"},
        {RowValue{std::uint32_t{4294967295u}}, "4294967295"},
        {RowValue{std::string("テキスト")}, "テキスト"},
    };
    for (const ValueTextCase& c : cases) {
        PUPGPString row("l", "");
        row.SetValue(c.value);
        EXPECT_EQ(row.ValueText(), c.text);
    }
}

// The base commit reads the text as the kind of value the row holds.
struct CommitCase {
    RowValue held;
    std::string typed;
    RowValue stored;
};

TEST(ValueRow, CommitConvertsToTheHeldKindAndSaturates) {
    // Numbers outside the held kind stop at its nearest end: 300 becomes 255 in a uint8, and -1
    // becomes 0 in a uint32 instead of wrapping to 4294967295. Reading stops at the first
    // character that isn't part of the number, so "12x" gives 12, and an empty text gives 0. Text
    // rows keep what was typed.
    const CommitCase cases[] = {
        {RowValue{std::uint8_t{1}}, "300", RowValue{std::uint8_t{255}}},
        {RowValue{std::int8_t{1}}, "-200", RowValue{std::int8_t{-128}}},
        {RowValue{std::int16_t{1}}, "-40000", RowValue{std::int16_t{-32768}}},
        {RowValue{std::uint16_t{1}}, "12x", RowValue{std::uint16_t{12}}},
        {RowValue{std::uint32_t{1}}, "-1", RowValue{std::uint32_t{0}}},
        {RowValue{std::int32_t{1}}, "", RowValue{std::int32_t{0}}},
        {RowValue{std::string("a")}, "12x", RowValue{std::string("12x")}},
    };
    for (const CommitCase& c : cases) {
        PUPGPString row("l", "");
        // SetValue fixes the kind that the typed text is converted to. AcceptValue then makes the
        // held value the reference, so that modified() tells whether the commit changed it.
        row.SetValue(c.held);
        row.AcceptValue(false);
        EXPECT_TRUE(row.TextToVar(c.typed));
        EXPECT_EQ(row.value(), c.stored) << c.typed;
        EXPECT_EQ(row.modified(), c.stored != c.held) << c.typed;
    }
}

TEST(BaseRow, ValidateOnlyClearsTheBalloon) {
    const auto group = MakeGroupRow("g");
    std::string text = "a/b";
    BalloonTip balloon{true, "t", "x", 2};
    // The base check turns a balloon off that was left on by an earlier call and returns false. It
    // doesn't look at the text or alter it, and the balloon pointer may be null.
    EXPECT_FALSE(group->Validate(text, &balloon));
    EXPECT_FALSE(balloon.show);
    EXPECT_EQ(text, "a/b");
    EXPECT_FALSE(group->Validate(text, nullptr));
}

}  // namespace
}  // namespace vonnet
