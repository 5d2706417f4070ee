// The up-down control of a number box: two arrow buttons, one above the other, that repeat
// while held and never take the focus, so that using them keeps the typing in the box.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vonnet::gui {

class UpDownControl : public QWidget {
    Q_OBJECT

  public:
    // Beside its box, as in a dialog: raised arrows of a fixed width. Inside the box's right
    // edge, as in the settings list: flat arrows filling the place the box gives them.
    enum class Placement { BesideBox, InsideBox };

    explicit UpDownControl(Placement placement, QWidget* parent = nullptr);

    // The box whose number the arrows step; it stays its owner's. Without a buddy the
    // arrows only tell of each press (Stepped), and the owner steps its own number.
    void SetBuddy(QLineEdit& buddy);

    // The range and position of the buddy's number; 0 to 100 until set.
    void SetRange(int minimum, int maximum);
    int minimum() const noexcept { return minimum_; }
    int maximum() const noexcept { return maximum_; }
    int position() const noexcept { return position_; }

    // One press of an arrow. With a buddy: from the number in the box (the last position
    // when the box holds none), by delta, kept inside the range without wrapping, written
    // back as decimal digits. Then Stepped.
    void Step(int delta);

    QToolButton* upButton() const noexcept { return up_; }
    QToolButton* downButton() const noexcept { return down_; }

  signals:
    // +1 for the up arrow, -1 for the down arrow.
    void Stepped(int delta);

  private:
    QLineEdit* buddy_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace vonnet::gui
