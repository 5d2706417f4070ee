#include "gui/common/UpDownControl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vonnet::gui {

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, UpDownControl::Placement placement, QWidget* parent) {
    const bool inside = placement == UpDownControl::Placement::InsideBox;
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Inside a box the arrows draw no frame of their own over the box's.
    button->setAutoRaise(inside);
    button->setSizePolicy(inside ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                          QSizePolicy::Expanding);
    return button;
}

}  // namespace

UpDownControl::UpDownControl(Placement placement, QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Over a box the text cursor would show; the arrows are buttons.
    setCursor(Qt::ArrowCursor);
    up_ = MakeArrow(Qt::UpArrow, placement, this);
    down_ = MakeArrow(Qt::DownArrow, placement, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::SetBuddy(QLineEdit& buddy) {
    buddy_ = &buddy;
}

void UpDownControl::SetRange(int minimum, int maximum) {
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDownControl::Step(int delta) {
    if (buddy_ != nullptr) {
        bool isNumber = false;
        const int typed = buddy_->text().toInt(&isNumber);
        const int from = isNumber ? typed : position_;
        const long long next = static_cast<long long>(from) + delta;
        position_ = static_cast<int>(std::clamp<long long>(next, minimum_, maximum_));
        buddy_->setText(QString::number(position_));
    }
    emit Stepped(delta);
}

}  // namespace vonnet::gui
