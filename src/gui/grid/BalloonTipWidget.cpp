/*
 * Shows an icon, a title and a text in a borderless window placed against an anchor widget. ShowAt
 * fills the labels, sizes the window, places it and starts the timer; Dismiss hides it again,
 * called by the timer, by a click on the tip or by the owner. One widget serves one tip after
 * another, so ShowAt sets the state of each label anew.
 */
#include "gui/grid/BalloonTipWidget.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

#include "gui/common/QtText.h"

namespace vonnet::gui {

namespace {

constexpr int kIconInformation = 1;
constexpr int kIconWarning = 2;
constexpr int kIconError = 3;

QStyle::StandardPixmap PixmapFor(int icon) {
    switch (icon) {
        case kIconInformation:
            return QStyle::SP_MessageBoxInformation;
        case kIconWarning:
            return QStyle::SP_MessageBoxWarning;
        // Stands for kIconError as well: ShowAt calls this only for icons 1 to 3, so no other
        // value gets here.
        default:
            return QStyle::SP_MessageBoxCritical;
    }
}

}  // namespace

BalloonTipWidget::BalloonTipWidget(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    // Taking the focus would end the edit the tip explains.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);

    iconLabel_ = new QLabel(this);
    titleLabel_ = new QLabel(this);
    textLabel_ = new QLabel(this);
    QFont bold = titleLabel_->font();
    bold.setBold(true);
    titleLabel_->setFont(bold);
    // Plain text keeps Qt from reading a title or text with angle brackets as rich text.
    titleLabel_->setTextFormat(Qt::PlainText);
    textLabel_->setTextFormat(Qt::PlainText);
    textLabel_->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(iconLabel_, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(titleLabel_, 0, 1);
    layout->addWidget(textLabel_, 1, 1);

    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &BalloonTipWidget::Dismiss);
}

void BalloonTipWidget::ShowAt(const QWidget& anchor, const BalloonTip& tip) {
    icon_ = tip.icon;
    titleLabel_->setText(ToQt(tip.title));
    titleLabel_->setVisible(!tip.title.empty());
    textLabel_->setText(ToQt(tip.text));
    if (tip.icon >= kIconInformation && tip.icon <= kIconError) {
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
        iconLabel_->setPixmap(style()->standardIcon(PixmapFor(tip.icon)).pixmap(side, side));
        iconLabel_->show();
    } else {
        iconLabel_->clear();
        iconLabel_->hide();
    }
    // Has to come after the labels are filled and before the placing, which reckons with width()
    // and height().
    adjustSize();

    // Under the box, pulled back inside the screen when the box sits near its edge.
    QPoint at = anchor.mapToGlobal(QPoint(0, anchor.height()));
    if (const QScreen* screen = anchor.screen()) {
        const QRect area = screen->availableGeometry();
        // With a screen from 0 to 1919 and a tip 300 wide, a box at x 1800 gets its tip at 1619.
        // The outer max lets the left edge win when the tip is wider than the screen.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() - width())));
        if (at.y() + height() > area.bottom()) {
            // No room below: the tip's lower edge goes to the top of the box, so the text being
            // edited stays uncovered.
            at.setY(anchor.mapToGlobal(QPoint(0, 0)).y() - height());
        }
    }
    move(at);
    show();
    // Starting a running timer restarts it, so a tip that replaces another gets the full time.
    timeout_.start(kTimeoutMs);
}

void BalloonTipWidget::Dismiss() {
    timeout_.stop();
    hide();
}

QString BalloonTipWidget::title() const {
    return titleLabel_->text();
}

QString BalloonTipWidget::text() const {
    return textLabel_->text();
}

void BalloonTipWidget::mousePressEvent(QMouseEvent* event) {
    Dismiss();
    event->accept();
}

}  // namespace vonnet::gui
