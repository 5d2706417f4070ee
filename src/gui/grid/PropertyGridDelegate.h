// How the grid's cells are drawn and edited: the row height of the layout pass, the value
// cell in its own colour even on the selected row, and the in-place edit box of each kind of
// row with its commit through the row.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include "gui/grid/PropertyEdit.h"
#include "gui/grid/PropertyGridModel.h"

namespace vonnet::gui {

class BalloonTipWidget;

class PropertyGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    PropertyGridDelegate(PropertyGridModel& model, BalloonTipWidget& balloon,
                         QObject* parent = nullptr);

    void setRowHeight(int height) noexcept { rowHeight_ = height; }
    int rowHeight() const noexcept { return rowHeight_; }

    // The open edit box, null when none is open.
    PropertyEdit* editor() const { return editor_.data(); }
    // While set, commits are dropped and closing a box leaves its row alone: the grid is
    // being rebuilt and the row may be gone.
    void setDiscarding(bool discarding) noexcept { discarding_ = discarding; }
    bool discarding() const noexcept { return discarding_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  signals:
    // A row's value went through its commit (TextToVar accepted the text) and changed.
    void Committed(const vonnet::PUPGPBase* row) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // The keys that end an edit, handled at once (the toolkit's Enter commits later, and its
    // Tab refuses a box whose text a validator would not accept).
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    PropertyGridModel& model_;
    BalloonTipWidget& balloon_;
    int rowHeight_ = 20;
    bool discarding_ = false;
    mutable QPointer<PropertyEdit> editor_;
};

}  // namespace vonnet::gui
