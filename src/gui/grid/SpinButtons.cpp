/*
 * Stacks two arrow buttons and turns each click into Stepped(1) or Stepped(-1), keeping no number
 * itself.
 */
#include "gui/grid/SpinButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace vonnet::gui {

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // A button held down sends clicked again and again, so one long press gives a series of steps.
    button->setAutoRepeat(true);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace

SpinButtons::SpinButtons(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // A widget with no cursor of its own shows its parent's, which over a line edit is the text
    // beam.
    setCursor(Qt::ArrowCursor);
    up_ = MakeArrow(Qt::UpArrow, this);
    down_ = MakeArrow(Qt::DownArrow, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { emit Stepped(1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit Stepped(-1); });
}

}  // namespace vonnet::gui
