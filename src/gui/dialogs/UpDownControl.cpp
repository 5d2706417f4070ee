/*
 * Steps the number in a line edit by one for each click of two stacked arrow buttons, which repeat
 * while held down. The box's text is the starting point of a step, and position_ remembers the
 * last result for when that text is no number.
 */
#include "gui/dialogs/UpDownControl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vonnet::gui {

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The arrows are worked by the mouse; the keyboard stays in the box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

}  // namespace

UpDownControl::UpDownControl(QLineEdit& buddy, QWidget* parent) : QWidget(parent), buddy_(buddy) {
    up_ = MakeArrow(Qt::UpArrow, this);
    down_ = MakeArrow(Qt::DownArrow, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::SetRange(int minimum, int maximum) {
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    // Only the remembered position is pulled into the new range; the box keeps its text until the
    // next step.
    position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDownControl::Step(int delta) {
    bool isNumber = false;
    const int typed = buddy_.text().toInt(&isNumber);
    const int from = isNumber ? typed : position_;
    // The sum is made in long long because a typed 2147483647 plus 1 would overflow int. With the
    // range 0 to 100, a typed 250 stepped by 1 gives 251 and is written back as 100.
    const long long next = static_cast<long long>(from) + delta;
    position_ = static_cast<int>(std::clamp<long long>(next, minimum_, maximum_));
    buddy_.setText(QString::number(position_));
}

}  // namespace vonnet::gui
