// The settings grid on screen (PUPropertyGridCtrl): a two-column list of label and value
// over the core's rows, with groups that fold, in-place editing and the grid's Tab order.
#pragma once

#include <QWidget>
#include <memory>

#include "grid/PUPropertyGridCtrl.h"

namespace vonnet::gui {

class PropertyGridWidget : public QWidget {
    Q_OBJECT

  public:
    // Shows the rows of grid, which stays its owner's; the widget never adds or removes rows.
    explicit PropertyGridWidget(PUPropertyGridCtrl& grid, QWidget* parent = nullptr);
    ~PropertyGridWidget() override;

    // Builds the list again from the grid's rows: called after rows were added or removed
    // (any open edit box is closed first, without committing).
    void Refresh();

    PUPropertyGridCtrl& grid() noexcept { return grid_; }

  signals:
    // A row's value was committed by editing.
    void RowChanged(const vonnet::PUPGPBase* row);

  private:
    PUPropertyGridCtrl& grid_;
    struct View;
    std::unique_ptr<View> view_;
};

}  // namespace vonnet::gui
