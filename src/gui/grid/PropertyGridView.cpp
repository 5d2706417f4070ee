#include "gui/grid/PropertyGridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vonnet::gui {

namespace {

constexpr int kDividerGrip = 3;  // pixels either side of the divider that grab it
// Limits for dragging: in a list 300 pixels wide the label column stays between 30 and 270.
constexpr double kMinimumShare = 0.1;
constexpr double kMaximumShare = 0.9;

}  // namespace

PropertyGridView::PropertyGridView(PropertyGridModel& model, PropertyGridDelegate& delegate,
                                   QWidget* parent)
    : QTreeView(parent), model_(model), delegate_(delegate) {
    setModel(&model_);
    setItemDelegate(&delegate_);
    setHeaderHidden(true);
    // The view measures one row and uses its height for all, so the delegate must give every row
    // the same height.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    // A click on a value opens its box at once (mousePressEvent); typing and F2 open it too.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    // Tab comes to keyPressEvent, which follows the grid's own order.
    setTabKeyNavigation(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideRight);
    // The value column takes whatever width the label column leaves, so PlaceDivider needs to set
    // only the label's.
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    // Lets PlaceDivider go down to one pixel; the style's own minimum could otherwise hold a
    // column wider than its share.
    header()->setMinimumSectionSize(1);
    // Moves must arrive with no button down, or the cursor would not change over the divider.
    viewport()->setMouseTracking(true);
    UpdateRowHeight();

    // The rows remember whether they are folded, as the Tab order and the row count read it.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (PUPGPBase* row = model_.RowOf(index)) {
            row->expanded = true;
        }
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (PUPGPBase* row = model_.RowOf(index)) {
            row->expanded = false;
        }
    });
}

// Must follow a Rebuild, as the reset drops the view's own expanded and spanned state. The rows'
// fold flags are copied first because each expand below fires the expanded signal, whose handler
// sets the row's flag to true.
void PropertyGridView::ApplyRows() {
    const std::vector<PUPGPBase*>& groups = model_.groups();
    std::vector<bool> wasExpanded;
    wasExpanded.reserve(groups.size());
    for (const PUPGPBase* group : groups) {
        wasExpanded.push_back(group->expanded);
    }
    // Everything open first: the spans are then set on one laid-out list, parents before
    // children, each found next to the one before (the view searches from its last hit).
    for (const PUPGPBase* group : groups) {
        expand(model_.IndexOf(*group));
    }
    for (const PUPGPBase* group : groups) {
        const QModelIndex at = model_.IndexOf(*group);
        setFirstColumnSpanned(at.row(), at.parent(), true);
    }
    // Runs backwards so that inner groups fold before the groups that hold them; each collapse
    // also writes false back into its row.
    for (std::size_t i = groups.size(); i-- > 0;) {
        if (!wasExpanded[i]) {
            collapse(model_.IndexOf(*groups[i]));
        }
    }
    PlaceDivider();
}

const PUPGPBase* PropertyGridView::currentRow() const {
    return model_.RowOf(currentIndex());
}

// An open box of another row is committed before the lookup, so the index comes from the model as
// the commit leaves it. A row that is not listed changes nothing further, though the commit has
// then already happened.
void PropertyGridView::SelectRow(const PUPGPBase& row) {
    if (const PropertyEdit* open = delegate_.editor(); open != nullptr && open->row() != &row) {
        CommitEdit();
    }
    const QModelIndex at = model_.IndexOf(row);
    if (!at.isValid()) {
        return;
    }
    for (QModelIndex parent = at.parent(); parent.isValid(); parent = parent.parent()) {
        if (!isExpanded(parent)) {
            expand(parent);
        }
    }
    setCurrentIndex(at);
    scrollTo(at, QAbstractItemView::EnsureVisible);
}

// A box already open on this row is kept, with whatever has been typed in it.
bool PropertyGridView::StartEdit(const PUPGPBase& row) {
    if (const PropertyEdit* open = delegate_.editor(); open != nullptr && open->row() == &row) {
        return true;
    }
    SelectRow(row);
    return OpenEditBox(row);
}

bool PropertyGridView::OpenEditBox(const PUPGPBase& row) {
    const QModelIndex value = model_.IndexOf(row, PropertyGridModel::kValueColumn);
    if (!value.isValid() || model_.IsGroupAt(value)) {
        return false;
    }
    // AllEditTriggers equals neither trigger that edit() swallows for locked rows, so their box
    // opens here too. Success is then read from the delegate, because edit() returning true does
    // not prove that a box opened.
    edit(value, QAbstractItemView::AllEditTriggers, nullptr);
    const PropertyEdit* open = delegate_.editor();
    return open != nullptr && open->row() == &row;
}

// The value has to be handed over first: closing alone stores nothing.
void PropertyGridView::CommitEdit() {
    if (PropertyEdit* open = delegate_.editor()) {
        commitData(open);
        closeEditor(open, QAbstractItemDelegate::NoHint);
    }
}

PropertyGridView::DiscardedEdit PropertyGridView::DiscardEdit() {
    PropertyEdit* open = delegate_.editor();
    if (open == nullptr) {
        return {};
    }
    // Read while the box is still open, since closing gives it up.
    const DiscardedEdit discarded{open->row(), open->lockedRow(), open->savedAllowEdit()};
    const bool wasDiscarding = delegate_.discarding();
    delegate_.setDiscarding(true);
    closeEditor(open, QAbstractItemDelegate::NoHint);
    // Puts back the earlier setting instead of plain false, so a caller that was already
    // discarding stays so.
    delegate_.setDiscarding(wasDiscarding);
    return discarded;
}

// Returning true reports the trigger as handled. F2 is not held back on a locked row, so it opens
// the read-only box. A group row passes to the base class, which refuses it because the model
// gives it no editable flag.
bool PropertyGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Typing and double clicks on a locked row are taken and do nothing.
    if (model_.IsLockedAt(index) && (trigger == QAbstractItemView::AnyKeyPressed ||
                                     trigger == QAbstractItemView::DoubleClicked)) {
        return true;
    }
    // The row is current by its label; what opens is always its value's box.
    if (index.isValid() && !model_.IsGroupAt(index) &&
        index.column() != PropertyGridModel::kValueColumn) {
        return QTreeView::edit(index.siblingAtColumn(PropertyGridModel::kValueColumn), trigger,
                               event);
    }
    return QTreeView::edit(index, trigger, event);
}

// Next and previous hints would make the base class pick the next cell itself, so they are
// replaced by NoHint. After a next hint TabFrom chooses the target; after a previous one the box
// just closes.
void PropertyGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint != QAbstractItemDelegate::EditNextItem &&
        hint != QAbstractItemDelegate::EditPreviousItem) {
        QTreeView::closeEditor(editor, hint);
        return;
    }
    // The box's own Tab: the value is committed already, the grid chooses where to go.
    const auto* edit = qobject_cast<PropertyEdit*>(editor);
    // Taken before the box is closed; afterwards only the pointer is used, and Contains checks it
    // before it is followed.
    const PUPGPBase* row = edit != nullptr ? edit->row() : nullptr;
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hint == QAbstractItemDelegate::EditNextItem && row != nullptr && model_.Contains(*row) &&
        !TabFrom(*row, true)) {
        // Calls the scroll area's version directly, because the item view's own would send the Tab
        // to keyPressEvent again while tab navigation is on.
        QAbstractScrollArea::focusNextPrevChild(true);
    }
}

// Compares rows, not indexes, so moving between the two cells of one row leaves its box open.
void PropertyGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Another row made current ends the edit of the row before, with its commit.
    if (PropertyEdit* open = delegate_.editor();
        open != nullptr && open->row() != model_.RowOf(current)) {
        commitData(open);
        closeEditor(open, QAbstractItemDelegate::NoHint);
    }
    QTreeView::currentChanged(current, previous);
}

// TabTarget decides where to go and gets a callback with which it can open this row's box; Apply
// carries out the answer. False means the grid has no target and the caller must let the focus
// leave.
bool PropertyGridView::TabFrom(const PUPGPBase& row, bool inEditMode) {
    const TabStep step =
        TabTarget(model_.grid(), row, inEditMode, [this, &row] { return OpenEditBox(row); });
    return Apply(step);
}

bool PropertyGridView::Apply(const TabStep& step) {
    switch (step.action) {
        case TabAction::SelectRow:
            SelectRow(*step.row);
            return true;
        case TabAction::EditStarted:
            // The box is already open in this case; selecting its text lets typing replace the old
            // value.
            if (PropertyEdit* open = delegate_.editor()) {
                open->selectAll();
            }
            return true;
        case TabAction::PlatformTab:
            break;
    }
    return false;
}

void PropertyGridView::keyPressEvent(QKeyEvent* event) {
    // The keypad flag says only where the key sits, so it must not count as a modifier.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        const PUPGPBase* row = currentRow();
        if (row != nullptr) {
            const PropertyEdit* open = delegate_.editor();
            // Noted before CommitEdit closes the box, since TabFrom needs to know whether the row
            // was being edited.
            const bool inEditMode = open != nullptr && open->row() == row;
            if (inEditMode) {
                CommitEdit();
            }
            if (TabFrom(*row, inEditMode)) {
                event->accept();
                return;
            }
        }
        // The toolkit's Tab: the focus moves on to the next control.
        event->ignore();
        return;
    }
    // Shift+Tab, and Tab with a modifier, are left unhandled so that the base class does not use
    // them to walk through the cells.
    if (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab) {
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void PropertyGridView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && OnDivider(at)) {
        draggingDivider_ = true;
        event->accept();
        return;
    }
    // Looked up before the base class acts, as a press may fold a group and move other rows under
    // the pointer.
    const QModelIndex pressed = indexAt(at);
    QTreeView::mousePressEvent(event);
    if (!pressed.isValid()) {
        return;
    }
    // The row is current by its label, whichever cell was clicked.
    if (pressed.column() != PropertyGridModel::kLabelColumn &&
        currentIndex().row() == pressed.row() && currentIndex().parent() == pressed.parent()) {
        // NoUpdate moves the current cell and leaves the selection as the press made it.
        selectionModel()->setCurrentIndex(pressed.siblingAtColumn(PropertyGridModel::kLabelColumn),
                                          QItemSelectionModel::NoUpdate);
    }
    const PUPGPBase* row = model_.RowOf(pressed);
    // The box opens only if the press really made this row current.
    if (event->button() == Qt::LeftButton && pressed.column() == PropertyGridModel::kValueColumn &&
        !model_.IsGroupAt(pressed) && row != nullptr && currentRow() == row) {
        OpenEditBox(*row);
    }
}

void PropertyGridView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (draggingDivider_) {
        // At least 1, so the division below is defined for a viewport without width. With 400
        // pixels and the pointer at 10, the share 0.025 is raised to 0.1 and the label column
        // becomes 40 wide.
        const int width = std::max(1, viewport()->width());
        labelShare_ = std::clamp(static_cast<double>(at.x()) / width, kMinimumShare, kMaximumShare);
        PlaceDivider();
        event->accept();
        return;
    }
    if (OnDivider(at)) {
        viewport()->setCursor(Qt::SplitHCursor);
    } else {
        viewport()->unsetCursor();
    }
    QTreeView::mouseMoveEvent(event);
}

// The base class never saw the press that began a drag, so it is not given the release either.
void PropertyGridView::mouseReleaseEvent(QMouseEvent* event) {
    if (draggingDivider_) {
        draggingDivider_ = false;
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

// The share stays and the pixels follow: half of 400 is 200, and half of 600 is 300.
void PropertyGridView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    PlaceDivider();
}

void PropertyGridView::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateRowHeight();
    }
}

// One height serves both rows and indentation: a font 16 high gives 20 for each. The delayed
// layout makes the view measure its rows again.
void PropertyGridView::UpdateRowHeight() {
    const int height = fontMetrics().height() + 4;
    delegate_.setRowHeight(height);
    setIndentation(height);
    scheduleDelayedItemsLayout();
}

// Both ends count: with the value column starting at 200, positions 197 to 203 grab the divider.
bool PropertyGridView::OnDivider(const QPoint& at) const {
    return std::abs(at.x() - columnViewportPosition(PropertyGridModel::kValueColumn)) <=
           kDividerGrip;
}

void PropertyGridView::PlaceDivider() {
    setColumnWidth(PropertyGridModel::kLabelColumn,
                   std::max(1, static_cast<int>(viewport()->width() * labelShare_)));
}

}  // namespace vonnet::gui
