#include <algorithm>
#include <memory>
#include <vector>

#include "core/grid/PUPropertyGridCtrl.h"

namespace vonnet {

namespace {

using Rows = std::vector<std::unique_ptr<PUPGPBase>>;

Rows::const_iterator Find(const Rows& rows, const PUPGPBase& row) {
    return std::find_if(rows.begin(), rows.end(),
                        [&row](const std::unique_ptr<PUPGPBase>& at) { return at.get() == &row; });
}

const PUPGPBase* FirstShown(Rows::const_iterator from, Rows::const_iterator to) {
    const auto found = std::find_if(from, to, [](const auto& at) { return at->shown; });
    return found != to ? found->get() : nullptr;
}

// Inside a group the following sub-row, shown or not; at the top level the next shown row,
// wrapping round to the first shown one (which may be the row itself).
const PUPGPBase* NextSibling(const PUPropertyGridCtrl& grid, const PUPGPBase& row) {
    if (const PUPGPBase* parent = row.parent()) {
        const Rows& siblings = parent->subRows();
        const auto at = Find(siblings, row);
        return at != siblings.end() && std::next(at) != siblings.end() ? std::next(at)->get()
                                                                       : nullptr;
    }
    const Rows& top = grid.rows();
    const auto at = Find(top, row);
    if (at == top.end()) {
        return nullptr;
    }
    if (const PUPGPBase* after = FirstShown(std::next(at), top.end())) {
        return after;
    }
    return FirstShown(top.begin(), std::next(at));
}

}  // namespace

const PUPGPBase* NextRow(const PUPropertyGridCtrl& grid, const PUPGPBase& row) {
    // A row whose sub-rows are all hidden goes on to its sibling, as a row without any does.
    if (const PUPGPBase* sub = FirstShown(row.subRows().begin(), row.subRows().end())) {
        return sub;
    }
    for (const PUPGPBase* at = &row; at != nullptr; at = at->parent()) {
        if (const PUPGPBase* next = NextSibling(grid, *at)) {
            return next;
        }
    }
    return nullptr;
}

TabStep TabTarget(const PUPropertyGridCtrl& grid, const PUPGPBase& row, bool inEditMode,
                  const std::function<bool()>& startEdit) {
    if (inEditMode || row.enabled) {
        if (!inEditMode && startEdit && startEdit()) {
            return {TabAction::EditStarted, &row};
        }
        if (const PUPGPBase* next = NextRow(grid, row)) {
            return {TabAction::SelectRow, next};
        }
    }
    if (row.IsGroup() && !row.subRows().empty()) {
        if (const PUPGPBase* next = NextRow(grid, row)) {
            return {TabAction::SelectRow, next};
        }
    }
    return {TabAction::PlatformTab, nullptr};
}

}  // namespace vonnet
