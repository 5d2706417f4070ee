// The settings grid on screen (PUPropertyGridCtrl): a two-column list of label and value
// over the core's rows, with groups that fold, in-place editing and the grid's Tab order.
#pragma once

#include <QModelIndex>
#include <QRect>
#include <QWidget>
#include <memory>

#include "core/grid/PUPropertyGridCtrl.h"

class QLineEdit;
class QTreeView;

namespace vonnet::gui {

class BalloonTipWidget;
class UpDownControl;

class PropertyGridWidget : public QWidget {
    Q_OBJECT

  public:
    // Shows the rows of grid, which stays its owner's; the widget never adds or removes rows.
    // The grid must outlive the widget: a host holding the grid as a member deletes the
    // widget in its own destructor (an edit box open when its window closes is committed).
    explicit PropertyGridWidget(PUPropertyGridCtrl& grid, QWidget* parent = nullptr);
    ~PropertyGridWidget() override;

    // Builds the list again from the grid's rows: called after rows were added or removed
    // (any open edit box is closed first, without committing).
    // The list paints from its own copy of the rows, so a repaint before this is harmless;
    // but an open box still belongs to a row: call this after every change to the grid's
    // tree (RemoveAll, AddProperty, BuildSettingsGrid, even one that failed partway) before
    // the event loop runs again.
    void Refresh();

    PUPropertyGridCtrl& grid() noexcept { return grid_; }

    // Shows a row again after its value, colours or lock were changed from outside
    // (SetValue, AcceptValue(true)): the list shows what the rows held at Refresh and at
    // each commit.
    void UpdateRow(const PUPGPBase& row);

    // The selected row, null when none.
    const PUPGPBase* currentRow() const;
    // Selects a row: its parent groups are expanded, it is scrolled into view; an open edit
    // box of another row is committed first.
    void SelectRow(const PUPGPBase& row);
    // Selects the row and opens its edit box (read-only for a locked row); true when a box
    // is open on it afterwards (never for a group row).
    bool StartEdit(const PUPGPBase& row);
    // Commits and closes the open edit box, if any (what a click elsewhere does).
    void CommitEdit();

    // The open in-place edit box and its row, null when no box is open.
    QLineEdit* editBox() const;
    const PUPGPBase* editingRow() const;
    // The up-down control of the open box; null when none is open or the row has no range.
    UpDownControl* spinControl() const;
    // The balloon tip the edit boxes show (hidden when none is up).
    const BalloonTipWidget& balloon() const;

    // The list itself, and where a row sits in it (column 0 label, 1 value; invalid when
    // the row is not listed). The model's ForegroundRole is the colour a cell is drawn in.
    QTreeView* view() const;
    QModelIndex IndexOf(const PUPGPBase& row, int column = 0) const;
    const PUPGPBase* RowOf(const QModelIndex& index) const;
    // The row's value cell in the list's viewport, for clicks; empty when it is not shown.
    QRect ValueRect(const PUPGPBase& row) const;
    // Height of a row: the font's height + 4.
    int rowHeight() const;

  signals:
    // A row's value was committed by editing. Emitted when the commit changed the value; a
    // box closed on the value it opened with (Tab through the rows) changes nothing.
    void RowChanged(const vonnet::PUPGPBase* row);

  private:
    PUPropertyGridCtrl& grid_;
    struct View;
    std::unique_ptr<View> view_;
};

}  // namespace vonnet::gui
