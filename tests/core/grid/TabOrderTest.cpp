/*
 * Checks the order in which Tab walks the rows of a property grid. A fixture builds a small tree
 * of groups, sub-rows and hidden rows and keeps a map from label to row, so that a case can name
 * rows and change their flags before it asks. The first cases query NextRow alone. The later ones
 * go through TabTarget, which also weighs edit mode, the row's enabled flag and a callback that
 * tries to open an edit box.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/grid/PUPropertyGridCtrl.h"

namespace vonnet {
namespace {

// A  G1[g1a g1b N[n1 n2]]  H(hidden)  G2[g2a(hidden) g2b]  E[e1(hidden)]  Z
class TabOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        Keep(grid.AddProperty(MakeGroupRow("A")));
        PUPGPBase& g1 = Keep(grid.AddProperty(MakeGroupRow("G1")));
        Keep(g1.AddSubItem(MakeReadOnlyRow("g1a", "1")));
        Keep(g1.AddSubItem(MakeReadOnlyRow("g1b", "2")));
        PUPGPBase& n = Keep(g1.AddSubItem(MakeGroupRow("N")));
        Keep(n.AddSubItem(MakeReadOnlyRow("n1", "3")));
        Keep(n.AddSubItem(MakeReadOnlyRow("n2", "4")));
        // Keep hands back the row it was given, so the flag is cleared on the row inside the grid.
        Keep(grid.AddProperty(MakeReadOnlyRow("H", "5"))).shown = false;
        PUPGPBase& g2 = Keep(grid.AddProperty(MakeGroupRow("G2")));
        Keep(g2.AddSubItem(MakeReadOnlyRow("g2a", "6"))).shown = false;
        Keep(g2.AddSubItem(MakeReadOnlyRow("g2b", "7")));
        PUPGPBase& e = Keep(grid.AddProperty(MakeGroupRow("E")));
        Keep(e.AddSubItem(MakeReadOnlyRow("e1", "8"))).shown = false;
        Keep(grid.AddProperty(MakeReadOnlyRow("Z", "9")));
    }

    // Remembers the row by its label for the cases below.
    PUPGPBase& Keep(PUPGPBase& row) {
        // Labels must be unique in the tree, as a second row of the same label would replace the
        // first here. The pointers are kept while more rows are added, so a row has to stay at its
        // address.
        byName[row.label()] = &row;
        return row;
    }
    // at() throws for an unknown label, so a misspelt name fails the case instead of adding a null
    // entry.
    const PUPGPBase& Row(const std::string& name) { return *byName.at(name); }

    std::string Next(const std::string& from) {
        const PUPGPBase* next = NextRow(grid, Row(from));
        return next == nullptr ? "(none)" : next->label();
    }

    PUPropertyGridCtrl grid;
    std::map<std::string, PUPGPBase*> byName;
};

TEST_F(TabOrder, WalksTheTreeDepthFirst) {
    // Each target is the source of the next step, so the table is one closed walk over the eleven
    // shown rows. The step from n2 is the longest: it climbs out of N and G1 and passes the hidden
    // H before it finds G2.
    const std::pair<const char*, const char*>
        steps[] =
            {
                {"A", "G1"},  {"G1", "g1a"}, {"g1a", "g1b"}, {"g1b", "N"},
                {"N", "n1"},  {"n1", "n2"},  {"n2", "G2"},   {"G2", "g2b"},
                {"g2b", "E"}, {"E", "Z"},    {"Z", "A"},  // the last row of the grid wraps to the
                                                          // first top-level row
            };
    for (const auto& [from, to] : steps) {
        EXPECT_EQ(Next(from), to) << "from " << from;
    }
}

TEST_F(TabOrder, SkipsHiddenRows) {
    // A hidden row asked for directly still leads on to the next shown one.
    EXPECT_EQ(Next("H"), "G2");
    EXPECT_EQ(Next("g2a"), "g2b");
    // A group whose only sub-row is hidden goes on like a row without any.
    EXPECT_EQ(Next("E"), "Z");
}

TEST_F(TabOrder, EntersACollapsedGroup) {
    // Being shown decides whether a row is a stop, being expanded does not.
    byName.at("G1")->expanded = false;
    EXPECT_EQ(Next("G1"), "g1a");
}

TEST_F(TabOrder, WrapsToTheFirstShownTopLevelRow) {
    byName.at("A")->shown = false;
    EXPECT_EQ(Next("Z"), "G1");
    // e1 is hidden and the last of its group, so the search climbs to E and goes on from there.
    EXPECT_EQ(Next("e1"), "Z");
}

TEST_F(TabOrder, FindsNothingWhenNoTopLevelRowIsShown) {
    // rows() holds the top level alone, so the sub-rows keep their flags. n2 ends both N and G1,
    // so its search comes out at the top level and finds nothing there.
    for (const auto& row : grid.rows()) {
        row->shown = false;
    }
    EXPECT_EQ(Next("Z"), "(none)");
    EXPECT_EQ(Next("n2"), "(none)");
    // Sub-rows are still entered: only the top level is searched for shown rows.
    EXPECT_EQ(Next("G1"), "g1a");
}

TEST(TabOrderAlone, TheOnlyRowLeadsBackToItself) {
    PUPropertyGridCtrl grid;
    const PUPGPBase& only = grid.AddProperty(MakeReadOnlyRow("only", "1"));
    EXPECT_EQ(NextRow(grid, only), &only);
}

TEST(TabOrderAlone, ARowOfAnotherGridHasNoNextRow) {
    PUPropertyGridCtrl grid;
    grid.AddProperty(MakeReadOnlyRow("in", "1"));
    // Made but not added to the grid, so it has no position to go on from, although the grid does
    // have a shown row.
    const auto stranger = MakeReadOnlyRow("out", "2");
    EXPECT_EQ(NextRow(grid, *stranger), nullptr);
}

// Puts a key press on top of the tree: the callback stands for the attempt to open an edit box,
// and its call count tells an attempt that failed from one that was not made.
class TabKey : public TabOrder {
  protected:
    TabStep Press(const std::string& from, bool inEditMode, bool editOpens) {
        // Reset here, so a case that presses twice reads the count of its last press.
        startEditCalls = 0;
        return TabTarget(grid, Row(from), inEditMode, [this, editOpens] {
            ++startEditCalls;
            return editOpens;
        });
    }
    int startEditCalls = 0;
};

TEST_F(TabKey, InEditModeMovesToTheNextRow) {
    // The callback would succeed if asked, so the count of zero shows that edit mode moves on
    // without asking.
    const TabStep step = Press("g1a", true, true);
    EXPECT_EQ(step.action, TabAction::SelectRow);
    EXPECT_EQ(step.row, &Row("g1b"));
    EXPECT_EQ(startEditCalls, 0);
}

TEST_F(TabKey, OnALockedRowOpensItsEditBoxThenMovesOn) {
    // Guards the premise: if MakeReadOnlyRow gave an unlocked row, the case would say nothing
    // about locked ones.
    ASSERT_TRUE(Row("Z").locked);
    TabStep step = Press("Z", false, true);
    EXPECT_EQ(step.action, TabAction::EditStarted);
    EXPECT_EQ(step.row, &Row("Z"));
    EXPECT_EQ(startEditCalls, 1);

    step = Press("Z", true, true);
    EXPECT_EQ(step.action, TabAction::SelectRow);
    EXPECT_EQ(step.row, &Row("A"));
}

TEST_F(TabKey, WhenNoEditOpensSelectsTheNextRow) {
    // A group row opens no edit box: Tab goes into the group.
    byName.at("G1")->expanded = false;
    // The callback is tried once and declines, and the next row is chosen after that.
    const TabStep step = Press("G1", false, false);
    EXPECT_EQ(step.action, TabAction::SelectRow);
    EXPECT_EQ(step.row, &Row("g1a"));
    EXPECT_EQ(startEditCalls, 1);
}

TEST_F(TabKey, ADisabledGroupStillLeadsToItsFirstSubRow) {
    byName.at("G2")->enabled = false;
    // The callback would open an edit box, but a disabled row is not offered to it. g2a is hidden,
    // so the first stop inside is g2b.
    const TabStep step = Press("G2", false, true);
    EXPECT_EQ(step.action, TabAction::SelectRow);
    EXPECT_EQ(step.row, &Row("g2b"));
    EXPECT_EQ(startEditCalls, 0);
}

TEST_F(TabKey, ADisabledValueRowLeavesTabToTheToolkit) {
    byName.at("g1b")->enabled = false;
    // g1b does have a next row, N, yet a disabled row without sub-rows does not move on as a
    // disabled group does.
    const TabStep step = Press("g1b", false, true);
    EXPECT_EQ(step.action, TabAction::PlatformTab);
    EXPECT_EQ(step.row, nullptr);
    EXPECT_EQ(startEditCalls, 0);
}

TEST(TabKeyAlone, WithNowhereToGoLeavesTabToTheToolkit) {
    PUPropertyGridCtrl grid;
    grid.AddProperty(MakeReadOnlyRow("in", "1"));
    const auto stranger = MakeReadOnlyRow("out", "2");
    // In edit mode the callback is not called, so an empty one will do. The missing next row is
    // what turns into PlatformTab.
    const TabStep step = TabTarget(grid, *stranger, true, nullptr);
    EXPECT_EQ(step.action, TabAction::PlatformTab);
    EXPECT_EQ(step.row, nullptr);
}

}  // namespace
}  // namespace vonnet
