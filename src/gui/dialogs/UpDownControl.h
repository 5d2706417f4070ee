// An up-down control attached to a number edit box: its arrows step the number in the box
// within a range and write the new position into the box as decimal digits.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vonnet::gui {

class UpDownControl : public QWidget {
    Q_OBJECT

  public:
    // buddy stays its owner's; the range starts as 0 to 100.
    explicit UpDownControl(QLineEdit& buddy, QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    int minimum() const noexcept { return minimum_; }
    int maximum() const noexcept { return maximum_; }
    int position() const noexcept { return position_; }

    // One press of an arrow: from the number in the box (the last position when the box
    // holds none), by delta, kept inside the range without wrapping.
    void Step(int delta);

    QToolButton* upButton() const noexcept { return up_; }
    QToolButton* downButton() const noexcept { return down_; }

  private:
    QLineEdit& buddy_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace vonnet::gui
