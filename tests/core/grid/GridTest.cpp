/*
 * Checks how PUPropertyGridCtrl holds its top-level rows, and how visible rows are counted and
 * turned into a scroll range. AddProperty takes a row by unique_ptr and returns a reference to
 * that same object, so the tests go on to add sub-rows or flip flags through the reference.
 * Ownership is shown with a row class that counts its own destructions. ShownRowCount walks the
 * finished tree, while ScrollRange is plain arithmetic on three numbers and needs no grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/grid/PUPropertyGridCtrl.h"

namespace vonnet {
namespace {

// A group row that reports its destruction, to show who owns it.
class CountedRow : public PUPGPBase {
  public:
    CountedRow(std::string label, int& destroyed)
        : PUPGPBase(std::move(label)), destroyed_(destroyed) {}
    ~CountedRow() override { ++destroyed_; }

  private:
    // Refers to a local of the test. That local has to be declared before the grid, because the
    // grid is destroyed first and its rows still write to the counter.
    int& destroyed_;
};

TEST(Grid, KeepsTopLevelRowsInOrder) {
    PUPropertyGridCtrl grid;
    EXPECT_TRUE(grid.rows().empty());
    PUPGPBase& first = grid.AddProperty(MakeGroupRow("1"));
    PUPGPBase& second = grid.AddProperty(MakeReadOnlyRow("2", "x"));
    ASSERT_EQ(grid.rows().size(), 2u);
    EXPECT_EQ(grid.rows()[0].get(), &first);
    EXPECT_EQ(grid.rows()[1].get(), &second);
    EXPECT_EQ(first.parent(), nullptr);
    EXPECT_EQ(second.ValueText(), "x");
}

TEST(Grid, RemoveAllDestroysEveryRowAndSubRow) {
    int destroyed = 0;
    PUPropertyGridCtrl grid;
    PUPGPBase& group = grid.AddProperty(std::make_unique<CountedRow>("g", destroyed));
    PUPGPBase& nested = group.AddSubItem(std::make_unique<CountedRow>("n", destroyed));
    nested.AddSubItem(std::make_unique<CountedRow>("leaf", destroyed));
    grid.AddProperty(std::make_unique<CountedRow>("h", destroyed));
    EXPECT_EQ(destroyed, 0);

    // Destroys the rows that group and nested refer to, so neither reference may be used from here
    // on.
    grid.RemoveAll();
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(grid.rows().empty());

    // The grid is usable again after being emptied.
    grid.AddProperty(MakeGroupRow("again"));
    EXPECT_EQ(grid.rows().size(), 1u);
}

TEST(Grid, DestroysItsRowsWithItself) {
    int destroyed = 0;
    {
        PUPropertyGridCtrl grid;
        grid.AddProperty(std::make_unique<CountedRow>("g", destroyed))
            .AddSubItem(std::make_unique<CountedRow>("s", destroyed));
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(Grid, RefusesANullRowAndKeepsItsRows) {
    PUPropertyGridCtrl grid;
    grid.AddProperty(MakeGroupRow("kept"));
    EXPECT_THROW(grid.AddProperty(nullptr), std::invalid_argument);
    ASSERT_EQ(grid.rows().size(), 1u);
    EXPECT_EQ(grid.rows()[0]->label(), "kept");
}

TEST(Grid, CountsShownRowsOfExpandedGroups) {
    PUPropertyGridCtrl grid;
    // A row with shown off drops out together with its sub-rows, as gone and d do. A collapsed
    // group still counts itself but not what is below it, as closed does without c.
    PUPGPBase& open = grid.AddProperty(MakeGroupRow("open"));
    open.AddSubItem(MakeReadOnlyRow("a", "1"));
    open.AddSubItem(MakeReadOnlyRow("hidden", "2")).shown = false;
    PUPGPBase& inner = open.AddSubItem(MakeGroupRow("inner"));
    inner.AddSubItem(MakeReadOnlyRow("b", "3"));
    PUPGPBase& closed = grid.AddProperty(MakeGroupRow("closed"));
    closed.AddSubItem(MakeReadOnlyRow("c", "4"));
    closed.expanded = false;
    PUPGPBase& gone = grid.AddProperty(MakeGroupRow("gone"));
    gone.AddSubItem(MakeReadOnlyRow("d", "5"));
    gone.shown = false;
    // open, a, inner, b, closed
    EXPECT_EQ(ShownRowCount(grid), 5);
    inner.expanded = false;
    EXPECT_EQ(ShownRowCount(grid), 4);
}

// The page is one less than the number of whole rows that fit: 200 / 20 is 10, so the page is 9.
// Both results are 0 when the shown rows fit in the page. When not even one row fits, the page
// stays at 0 instead of becoming -1.
TEST(Grid, ScrollRange) {
    const struct {
        int listHeight;
        int rowHeight;
        int shown;
        int page;
        int total;
    } cases[] = {
        {200, 20, 5, 0, 0},    // a page of 9 holds all 5
        {200, 20, 9, 0, 0},    // exactly full
        {200, 20, 10, 9, 10},  // one more than the page
        {210, 20, 40, 9, 40},  // a partial row does not count
        {10, 20, 3, 0, 3},     // lower than one row
        {200, 0, 3, 0, 3},     // no font height yet: no division by zero
        {0, 20, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ScrollRangeResult range = ScrollRange(c.listHeight, c.rowHeight, c.shown);
        EXPECT_EQ(range.page, c.page) << c.listHeight << "/" << c.rowHeight << " " << c.shown;
        EXPECT_EQ(range.total, c.total) << c.listHeight << "/" << c.rowHeight << " " << c.shown;
    }
}

}  // namespace
}  // namespace vonnet
