// The up-down control of an integer row's edit box: two arrow buttons at the box's right
// edge that step the typed number within the row's range. They never take the focus, so
// that using them keeps the edit open.
#pragma once

#include <QWidget>

class QToolButton;

namespace vonnet::gui {

class SpinButtons : public QWidget {
    Q_OBJECT

  public:
    explicit SpinButtons(QWidget* parent = nullptr);

    QToolButton* upButton() const noexcept { return up_; }
    QToolButton* downButton() const noexcept { return down_; }

  signals:
    // +1 for the up button, -1 for the down button.
    void Stepped(int delta);

  private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace vonnet::gui
