/*
 * Runs the life of an edit box in the property grid and paints the cells around it. createEditor
 * picks the box for the row, setEditorData fills it once, eventFilter turns Tab, Enter and Escape
 * into commit and close signals, setModelData writes the text to the row, and destroyEditor undoes
 * what opening changed. A locked row has its allowEdit switched off between createEditor and
 * destroyEditor. While discarding_ is set, no box is opened and rows are neither written nor
 * restored.
 */
#include "gui/grid/PropertyGridDelegate.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

#include "gui/common/QtText.h"
#include "gui/grid/BalloonTipWidget.h"

namespace vonnet::gui {

PropertyGridDelegate::PropertyGridDelegate(PropertyGridModel& model, BalloonTipWidget& balloon,
                                           QObject* parent)
    : QStyledItemDelegate(parent), model_(model), balloon_(balloon) {}

QWidget* PropertyGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                            const QModelIndex& index) const {
    PUPGPBase* row = discarding_ ? nullptr : model_.RowOf(index);
    if (row == nullptr || row->IsGroup() || index.column() != PropertyGridModel::kValueColumn) {
        return nullptr;
    }
    // A locked row edits with editing switched off, so that its box opens read-only; the
    // state comes back when the edit ends.
    if (row->locked) {
        // Save first, then clear, and both before the box is made: PropertyEdit's constructor
        // copies savedAllowEdit, and destroyEditor restores from that copy.
        row->savedAllowEdit = row->allowEdit;
        row->allowEdit = false;
    }
    PropertyEdit* edit = nullptr;
    // Number and string rows go by enabled and locked alone; allowEdit decides only for the other
    // kinds, where a locked row is read-only because it was cleared above.
    if (auto* number = dynamic_cast<PUPGPNumber*>(row)) {
        edit = new NumberEdit(*number, balloon_, parent);
        edit->setReadOnly(!row->enabled || row->locked);
    } else if (dynamic_cast<PUPGPString*>(row) != nullptr) {
        edit = new PropertyEdit(*row, balloon_, parent);
        edit->setReadOnly(!row->enabled || row->locked);
    } else {
        edit = new PropertyEdit(*row, balloon_, parent);
        edit->setReadOnly(!(row->enabled && row->allowEdit));
    }
    editor_ = edit;
    return edit;
}

void PropertyGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Only when the box opens: a commit repaints the row and must not retype the box.
    auto* edit = qobject_cast<PropertyEdit*>(editor);
    const PUPGPBase* row = model_.RowOf(index);
    if (edit != nullptr && !edit->begun() && row != nullptr) {
        edit->Begin(ToQt(row->ValueText()));
    }
}

void PropertyGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                        const QModelIndex& index) const {
    auto* edit = qobject_cast<PropertyEdit*>(editor);
    PUPGPBase* row = model_.RowOf(index);
    // A locked row never changes: its box is read-only and shows the value as it is.
    if (discarding_ || edit == nullptr || row == nullptr || edit->row() != row || row->locked) {
        return;
    }
    // Taken before TextToVar, which may change the row's value.
    const RowValue before = row->value();
    const bool accepted = row->TextToVar(FromQt(edit->text()));
    // Runs for a refused text too, so the cell is refreshed from what the row really holds.
    model_.RowUpdated(*row);
    // Committed reports real changes only: a text that converts to the value the row already had
    // emits nothing. It comes last, when row and model agree.
    if (accepted && row->value() != before) {
        emit Committed(row);
    }
}

void PropertyGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& /*index*/) const {
    editor->setGeometry(option.rect);
}

void PropertyGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<PropertyEdit*>(editor);
    if (edit != nullptr) {
        PUPGPBase* row = edit->row();
        // With discarding_ set the row pointer is not followed. The box's own copies, lockedRow()
        // and savedAllowEdit(), say whether and what to restore.
        if (!discarding_ && row != nullptr && edit->lockedRow()) {
            row->allowEdit = edit->savedAllowEdit();
        }
        // From here a late textChanged finds no row and does nothing.
        edit->Detach();
        // Another box may already be recorded as the current one; that entry has to stay.
        if (editor_ == edit) {
            editor_.clear();
        }
    }
    balloon_.Dismiss();
    QStyledItemDelegate::destroyEditor(editor, index);
}

QSize PropertyGridDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    // The style decides the width only; the height is rowHeight_ for each index.
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
}

void PropertyGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (model_.IsGroupAt(index)) {
        option->font.setBold(true);
        // The option carries its metrics apart from its font; left alone, they would measure bold
        // text by the regular font.
        option->fontMetrics = QFontMetrics(option->font);
    }
    // Only the label shows the selection: the value keeps its colour (red when modified).
    if (index.column() == PropertyGridModel::kValueColumn) {
        option->state &= ~QStyle::State_Selected;
    }
}

void PropertyGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const int indent = model_.NameIndentAt(index);
    if (indent != 0 && index.column() == PropertyGridModel::kLabelColumn) {
        QStyleOptionViewItem indented(option);
        // Limited to the right edge so that a deep indent in a narrow column cannot turn the
        // rectangle inside out: for a cell from 0 to 99, an indent of 16 starts at 16 and one of
        // 200 at 99.
        indented.rect.setLeft(std::min(option.rect.left() + indent, option.rect.right()));
        QStyledItemDelegate::paint(painter, indented, index);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

// Handles the keys that end an edit and returns true for them, so the box never sees them. Other
// events, loss of focus among them, go to the base filter.
bool PropertyGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* edit = qobject_cast<PropertyEdit*>(object);
    if (edit == nullptr || event->type() != QEvent::KeyPress) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shifted = (key->modifiers() & Qt::ShiftModifier) != 0;
    switch (key->key()) {
        case Qt::Key_Tab:
            // Commit comes before close, since closing leads to the box being destroyed and its
            // text lost.
            emit commitData(edit);
            // Shift+Tab can arrive as Tab with the modifier or as Backtab; both go to the previous
            // item.
            emit closeEditor(edit, shifted ? EditPreviousItem : EditNextItem);
            return true;
        case Qt::Key_Backtab:
            emit commitData(edit);
            emit closeEditor(edit, EditPreviousItem);
            return true;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            emit commitData(edit);
            emit closeEditor(edit, SubmitModelCache);
            return true;
        case Qt::Key_Escape:
            // No commitData here, so the typed text is dropped and the row keeps its value.
            emit closeEditor(edit, RevertModelCache);
            return true;
        default:
            return QStyledItemDelegate::eventFilter(object, event);
    }
}

}  // namespace vonnet::gui
