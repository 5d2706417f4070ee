// The settings list of a large registration table: one sub-group per remote unit, with as
// many rows as its model shows, none lost and none repeated.
#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>

#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "tests/support/LargeHistory.h"

namespace vonnet {
namespace {

namespace lh = test::large_history;

// Rows of one remote unit of each model of lh::kModels, its sub-group's own row included,
// with alarm monitoring on and every limit in use: the six common rows, then the LX-911
// and LX-912 recording mode, interval, alarm, the channel 1 limits, judgement time and
// download; the LX-913 and LX-917 add the channel 2 limits; the LX-961 only download.
constexpr std::size_t kRowsOfModel[] = {14, 14, 16, 16, 8, 24, 20, 15, 15, 16, 18, 20};
static_assert(std::size(kRowsOfModel) == std::size(lh::kModels));

// An LX-900DC shows its model, its serial number and the two unit groups.
constexpr std::size_t kTopLevelRows = 4;

std::size_t RowsBelow(const PUPGPBase& row) {
    std::size_t count = 0;
    for (const auto& sub : row.subRows()) {
        count += 1 + RowsBelow(*sub);
    }
    return count;
}

std::size_t AllRows(const PUPropertyGridCtrl& grid) {
    std::size_t count = 0;
    for (const auto& row : grid.rows()) {
        count += 1 + RowsBelow(*row);
    }
    return count;
}

struct TableCase {
    const char* name;
    std::size_t groups;
    std::size_t remotesPerGroup;
    bool everyModel;  // lh::kModels in turn, else lh::kSmallModels (LX-911, LX-912)
    std::size_t rows;
};

class TableRowCount : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableRowCount, IsTheSumOfTheUnitsRows) {
    const TableCase& c = GetParam();
    const std::span<const lh::Model> models =
        c.everyModel ? std::span<const lh::Model>(lh::kModels) : lh::kSmallModels;
    SettingsHistory history{DecoderSettings{}};
    test::FillTable(history, c.groups, c.remotesPerGroup, models);
    PUPropertyGridCtrl grid;
    static_cast<void>(BuildSettingsGrid(grid, history));

    std::size_t expected = kTopLevelRows;
    for (std::size_t unit = 0; unit < c.groups * c.remotesPerGroup; ++unit) {
        expected += c.everyModel ? kRowsOfModel[unit % std::size(kRowsOfModel)] : 14;
    }
    ASSERT_EQ(expected, c.rows) << "the case's own figure";
    EXPECT_EQ(AllRows(grid), c.rows);
    EXPECT_EQ(static_cast<std::size_t>(ShownRowCount(grid)), c.rows);

    ASSERT_EQ(grid.rows().size(), kTopLevelRows);
    const PUPGPBase& remotes = *grid.rows()[2];
    ASSERT_EQ(remotes.subRows().size(), c.groups * c.remotesPerGroup);
    if (!remotes.subRows().empty()) {
        // The last unit of the table is there, under its own number.
        EXPECT_EQ(remotes.subRows().back()->label(),
                  "子機(Group,子機番号:" + std::to_string(c.remotesPerGroup) + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableRowCount,
    ::testing::Values(TableCase{"OneFullGroup", 1, 255, false, kTopLevelRows + 255 * 14},
                      TableCase{"FortyGroupsOfFifty", 40, 50, false, kTopLevelRows + 2000 * 14},
                      // 240 units: every model 20 times, 196 rows a round.
                      TableCase{"EveryModel", 8, 30, true, kTopLevelRows + 20 * 196},
                      TableCase{"NoUnits", 3, 0, false, kTopLevelRows}),
    [](const ::testing::TestParamInfo<TableCase>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace vonnet
