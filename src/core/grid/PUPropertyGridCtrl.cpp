/*
 * Owns the top-level rows and works out how many rows are listed and how far the list scrolls.
 * Both counts follow the shown and expanded flags at the moment of the call; nothing is cached.
 */
#include "core/grid/PUPropertyGridCtrl.h"

#include <stdexcept>
#include <utility>

namespace vonnet {

namespace {

int ShownRowsBelow(const PUPGPBase& row) {
    // A hidden row takes its whole subtree out of the count, while a collapsed one still counts
    // itself.
    if (!row.expanded) {
        return 0;
    }
    int count = 0;
    for (const auto& sub : row.subRows()) {
        if (sub->shown) {
            count += 1 + ShownRowsBelow(*sub);
        }
    }
    return count;
}

}  // namespace

void PUPropertyGridCtrl::RemoveAll() {
    rows_.clear();
}

PUPGPBase& PUPropertyGridCtrl::AddProperty(std::unique_ptr<PUPGPBase> row) {
    if (row == nullptr) {
        throw std::invalid_argument("PUPropertyGridCtrl::AddProperty: no row given");
    }
    // The returned reference survives later additions but not RemoveAll.
    rows_.push_back(std::move(row));
    return *rows_.back();
}

int ShownRowCount(const PUPropertyGridCtrl& grid) {
    int count = 0;
    for (const auto& row : grid.rows()) {
        if (row->shown) {
            count += 1 + ShownRowsBelow(*row);
        }
    }
    return count;
}

ScrollRangeResult ScrollRange(int listHeight, int rowHeight, int shownRows) {
    // A list too low for a single row still pages by none rather than by a negative count.
    const int page = rowHeight > 0 && listHeight > 0 ? listHeight / rowHeight - 1 : 0;
    // With height 200 and rows of 20 the page is 9: nine shown rows give {0, 0}, ten give {9, 10}.
    if (page >= shownRows) {
        return {0, 0};
    }
    return {page < 0 ? 0 : page, shownRows};
}

}  // namespace vonnet
