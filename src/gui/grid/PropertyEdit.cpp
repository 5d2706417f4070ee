/*
 * Checks what is typed into a grid row's box, in two stages. NumberEdit first filters keys,
 * pastes, input method text and the middle button before they reach the text. Then each
 * textChanged after Begin runs the virtual CheckChange, which asks the row and may put a corrected
 * text back through ReplaceAll. Stepping by arrow key or up-down control also ends in ReplaceAll
 * and passes the same check. Once Detach has cleared the row, changes are no longer checked.
 */
#include "gui/grid/PropertyEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/grid/DecimalText.h"
#include "gui/common/QtText.h"
#include "gui/common/UpDownControl.h"
#include "gui/grid/BalloonTipWidget.h"
#include "gui/grid/GridColours.h"

namespace vonnet::gui {

namespace {

constexpr int kErrorIcon = 3;

// Only ASCII 0 to 9 count, not the digits of other scripts. An empty text passes, which
// inputMethodEvent relies on for events that commit nothing.
bool IsDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString DigitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    return digits;
}

}  // namespace

PropertyEdit::PropertyEdit(PUPGPBase& row, BalloonTipWidget& balloon, QWidget* parent)
    : QLineEdit(parent),
      balloon_(balloon),
      row_(&row),
      lockedRow_(row.locked),
      savedAllowEdit_(row.savedAllowEdit) {
    setFrame(false);
    // The right button does nothing in a row's box (no cut, paste or undo behind the grid's back).
    setContextMenuPolicy(Qt::PreventContextMenu);
    // A read-only box looks like an ordinary white field; a locked row's text keeps its colour.
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        if (row.locked) {
            colours.setColor(group, QPalette::Text, ToQColor(row.lockedValueColour));
        }
    }
    setPalette(colours);
    setAutoFillBackground(true);
}

void PropertyEdit::Begin(const QString& text) {
    setText(text);
    begun_ = true;
    // Call Begin once per box: a second call would connect again and run the check twice for each
    // change. The delegate asks begun() first.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (row_ != nullptr) {
            CheckChange();
        }
    });
}

// insert() replaces the selection and emits textChanged, so CheckChange is entered again from
// inside this call. That ends only because a corrected text needs no further correction. Unlike
// setText, insert() keeps the undo history.
void PropertyEdit::ReplaceAll(const QString& text) {
    selectAll();
    insert(text);
}

void PropertyEdit::CheckChange() {
    std::string text = FromQt(this->text());
    BalloonTip tip{false, {}, {}, kErrorIcon};
    const bool corrected = row_->Validate(text, &tip);
    // The tip is independent of the correction, as a row may explain without changing the text. It
    // is shown before ReplaceAll because that call runs the check again.
    if (tip.show) {
        balloon_.ShowAt(*this, tip);
    }
    if (corrected) {
        ReplaceAll(ToQt(text));
    }
}

NumberEdit::NumberEdit(PUPGPNumber& row, BalloonTipWidget& balloon, QWidget* parent)
    : PropertyEdit(row, balloon, parent) {
    // Digits come only from the keyboard, a digits-only paste or the up-down control.
    setAcceptDrops(false);
    if (row.spinEnabled() && !row.locked) {
        spin_ = new UpDownControl(UpDownControl::Placement::InsideBox, this);
        connect(spin_, &UpDownControl::Stepped, this, &NumberEdit::StepBy);
    }
}

PUPGPNumber* NumberEdit::number() const {
    // The cast holds because the constructor takes nothing but a PUPGPNumber; a detached row stays
    // null.
    return static_cast<PUPGPNumber*>(row());
}

// Replaces the base check, so the row's Validate is not called here. Only the maximum is applied
// while typing: with a minimum of 10, the first digit of 15 has to be allowed to stand. number()
// is not tested for null since the textChanged handler already did so.
void NumberEdit::CheckChange() {
    std::string text = FromQt(this->text());
    if (ClampTypedNumber(text, number()->maximum())) {
        ReplaceAll(ToQt(text));
    }
}

void NumberEdit::StepBy(int delta) {
    const PUPGPNumber* row = number();
    if (row == nullptr || isReadOnly()) {
        return;
    }
    const std::int64_t minimum = row->minimum();
    const std::int64_t maximum = row->maximum();
    const std::int64_t typed = ParseLeadingDecimal(FromQt(text()), minimum, maximum);
    // In a range of 1 to 50, a parsed 50 moved by 1 stays 50 and does not wrap to 1.
    const std::int64_t stepped = std::clamp(typed + delta, minimum, maximum);
    ReplaceAll(QString::number(stepped));
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    if (spin_ != nullptr && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        StepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // A paste is taken whole or not at all: "12a" leaves the box as it was, whereas input
        // method text keeps its digits.
        if (IsDigits(QApplication::clipboard()->text())) {
            QLineEdit::keyPressEvent(event);
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Ctrl and Alt combinations go on to QLineEdit, so copy and select all still work. Backspace
    // and the like pass too, as their text is empty or not printable.
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (!command && !typed.isEmpty() && typed.at(0).isPrint() && !IsDigits(typed)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!IsDigits(event->commitString())) {
        // The event is rebuilt with the same preedit text and replacement range, only the
        // committed text being filtered: "1a2" is committed as "12".
        QInputMethodEvent digits(event->preeditString(), event->attributes());
        digits.setCommitString(DigitsOf(event->commitString()), event->replacementStart(),
                               event->replacementLength());
        QLineEdit::inputMethodEvent(&digits);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void NumberEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection on some desktops: no way around the digit rule.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    if (spin_ != nullptr) {
        // Three quarters of the height, but at least 12: a box 24 high gets a control 18 wide, one
        // 12 high gets 12 instead of 9. The same width becomes the right text margin, so digits do
        // not run under the control.
        const int width = std::max(12, height() * 3 / 4);
        spin_->setGeometry(this->width() - width, 0, width, height());
        setTextMargins(0, 0, width, 0);
    }
}

}  // namespace vonnet::gui
