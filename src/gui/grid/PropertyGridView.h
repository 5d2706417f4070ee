// The grid's list on screen: a headerless two-column tree over the rows' model, with the
// editing rules of the rows (a click on a value opens its box, locked rows take no typing),
// the Tab order of the grid and the column divider the user can drag.
#pragma once

#include <QTreeView>

#include "gui/grid/PropertyGridDelegate.h"
#include "gui/grid/PropertyGridModel.h"

namespace vonnet::gui {

class PropertyGridView : public QTreeView {
    Q_OBJECT

  public:
    PropertyGridView(PropertyGridModel& model, PropertyGridDelegate& delegate,
                     QWidget* parent = nullptr);

    // After the model was rebuilt: group rows across both columns, folded as their rows say.
    void ApplyRows();

    // Height of the font + 4, as the layout pass gives it.
    int rowHeight() const noexcept { return delegate_.rowHeight(); }

    const PUPGPBase* currentRow() const;
    // Selecting a row: its parent groups expanded, made current and scrolled into view
    // without moving it to the top. An open edit box is committed first.
    void SelectRow(const PUPGPBase& row);
    // Selects the row and opens its edit box; true when a box is open on it afterwards.
    bool StartEdit(const PUPGPBase& row);
    // Commits and closes the open edit box, if any.
    void CommitEdit();
    // Closes the open edit box without committing and without touching its row (which may
    // no longer exist); tells which row it was and, for a locked row, its editing state.
    struct DiscardedEdit {
        const PUPGPBase* row = nullptr;
        bool locked = false;
        bool savedAllowEdit = false;
    };
    DiscardedEdit DiscardEdit();

    using QTreeView::edit;

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Tab on the selected row; true when the grid handled it.
    bool TabFrom(const PUPGPBase& row, bool inEditMode);
    bool Apply(const TabStep& step);
    bool OpenEditBox(const PUPGPBase& row);
    void UpdateRowHeight();
    bool OnDivider(const QPoint& at) const;
    void PlaceDivider();

    PropertyGridModel& model_;
    PropertyGridDelegate& delegate_;
    // The label column's share of the width: half until the user drags the divider.
    double labelShare_ = 0.5;
    bool draggingDivider_ = false;
};

}  // namespace vonnet::gui
