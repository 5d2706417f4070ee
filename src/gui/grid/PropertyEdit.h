// The in-place edit boxes of the grid's rows: opened over a value cell when editing starts
// and closed by the grid when it ends. Every change of the text runs the owning row's check
// (a text row's validator and balloon tip, an integer row's clamp to its maximum).
#pragma once

#include <QLineEdit>

#include "core/grid/PropertyRows.h"

namespace vonnet::gui {

class BalloonTipWidget;
class UpDownControl;

// The box of any value row: the row's Validate on every change, its balloon tip shown and
// the corrected text put back. White, and read-only where the row may not change (a locked
// row's box still lets its text be selected and copied); never a context menu.
class PropertyEdit : public QLineEdit {
    Q_OBJECT

  public:
    PropertyEdit(PUPGPBase& row, BalloonTipWidget& balloon, QWidget* parent);

    // The owning row; null once the grid let go of it (its rows were rebuilt).
    PUPGPBase* row() const noexcept { return row_; }
    void Detach() noexcept { row_ = nullptr; }
    // A locked row's editing state, as it was when the box opened (editing is switched off
    // while the box is open).
    bool lockedRow() const noexcept { return lockedRow_; }
    bool savedAllowEdit() const noexcept { return savedAllowEdit_; }

    // Puts the value's text in the box, and only then starts checking changes: the text the
    // box opens with is the value as shown, not something typed.
    void Begin(const QString& text);
    bool begun() const noexcept { return begun_; }

  protected:
    // Replaces the whole text as typing would (select all, replace; the caret ends after
    // it). The replacement is a change of its own and is checked again.
    void ReplaceAll(const QString& text);
    virtual void CheckChange();

    BalloonTipWidget& balloon_;

  private:
    PUPGPBase* row_;
    bool lockedRow_;
    bool savedAllowEdit_;
    bool begun_ = false;
};

// The box of an integer row: digits only, a number typed beyond the row's maximum replaced
// by the maximum at once, and the up-down control where the row has a range.
class NumberEdit : public PropertyEdit {
    Q_OBJECT

  public:
    NumberEdit(PUPGPNumber& row, BalloonTipWidget& balloon, QWidget* parent);

    // Null when the row has no range, or is locked.
    UpDownControl* spin() const noexcept { return spin_; }
    // What the up-down control does: the number in the box moved by delta within the range.
    void StepBy(int delta);

  protected:
    void CheckChange() override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    PUPGPNumber* number() const;

    UpDownControl* spin_ = nullptr;
};

}  // namespace vonnet::gui
