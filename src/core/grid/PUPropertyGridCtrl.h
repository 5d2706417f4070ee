// The settings grid as a list of top-level rows it owns; the Qt widget wraps it, the
// layouts fill it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/grid/PropertyRows.h"

namespace vonnet {

class PUPropertyGridCtrl {
  public:
    // Destroys every row.
    void RemoveAll();
    // Appends a top-level row and takes it over; a null row is refused (invalid_argument).
    PUPGPBase& AddProperty(std::unique_ptr<PUPGPBase> row);
    const std::vector<std::unique_ptr<PUPGPBase>>& rows() const { return rows_; }

  private:
    std::vector<std::unique_ptr<PUPGPBase>> rows_;
};

// The row the Tab key moves to from `row`: its first shown sub-row, else its next sibling
// (the top level wraps to the first shown row), else its parent's next sibling, and so on.
// Because the top level wraps, the result may be `row` itself when it is the only shown
// top-level row. Null when no top-level row is shown or `row` is not in this grid.
const PUPGPBase* NextRow(const PUPropertyGridCtrl& grid, const PUPGPBase& row);

// What the Tab key does on the selected row.
enum class TabAction {
    SelectRow,    // select `row` (expanding its parent group) and scroll it into view
    EditStarted,  // the row's edit box opened: select all its text, scroll the caret
    PlatformTab,  // nothing of the grid's own: the toolkit's Tab handling
};
struct TabStep {
    TabAction action;
    const PUPGPBase* row;  // the row selected, or the row being edited
};
// The Tab step from `row`. startEdit is called only when the row is enabled and not being
// edited; it tries to open the row's edit box and tells whether an edit box now exists.
TabStep TabTarget(const PUPropertyGridCtrl& grid, const PUPGPBase& row, bool inEditMode,
                  const std::function<bool()>& startEdit);

// The rows the grid lists: each shown top-level row, and the shown sub-rows of shown
// expanded rows at every depth.
int ShownRowCount(const PUPropertyGridCtrl& grid);

// The vertical scroll range of the list: page = rows the list holds less one, total =
// shown rows; both 0 when the page holds them all (nothing to scroll).
struct ScrollRangeResult {
    int page;
    int total;
};
ScrollRangeResult ScrollRange(int listHeight, int rowHeight, int shownRows);

}  // namespace vonnet
