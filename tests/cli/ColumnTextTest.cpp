// The columns of a table for a terminal: widths counted in terminal columns, two blanks
// between cells, nothing after the last text of a row.
#include "cli/ColumnText.h"

#include <gtest/gtest.h>

namespace vonnet::cli {
namespace {

TEST(ColumnText, LinesUpWideAndNarrowTexts) {
    EXPECT_EQ(ColumnText({{"開始", "種類", "x"}, {"2027-01-04", "copy", "y"}, {"a", "", ""}}),
              "開始        種類  x\n"
              "2027-01-04  copy  y\n"
              "a\n");
    // An empty column still takes its two blanks.
    EXPECT_EQ(ColumnText({{"", "", "z"}, {"abc", "", ""}}), "       z\nabc\n");
    EXPECT_EQ(ColumnText({}), "");
}

}  // namespace
}  // namespace vonnet::cli
