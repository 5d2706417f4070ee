#include "gui/grid/PropertyGridWidget.h"

#include <QVBoxLayout>

#include "gui/grid/BalloonTipWidget.h"
#include "gui/grid/PropertyGridDelegate.h"
#include "gui/grid/PropertyGridModel.h"
#include "gui/grid/PropertyGridView.h"

namespace vonnet::gui {

namespace {

// A locked row whose box was closed gets its editing state back, when it is still listed.
void RestoreLockedRow(PropertyGridModel& model, const PropertyGridView::DiscardedEdit& discarded) {
    // The row may be gone, so its address is only looked up in the model until Contains has found
    // it listed.
    if (discarded.row != nullptr && discarded.locked && model.Contains(*discarded.row)) {
        model.RowOf(model.IndexOf(*discarded.row))->allowEdit = discarded.savedAllowEdit;
    }
}

}  // namespace

// Members are built in the order of declaration, and the delegate keeps references to the model
// and the balloon, so both must stand before it. The list needs the finished delegate and is
// therefore made in the constructor's body.
struct PropertyGridWidget::View {
    View(PUPropertyGridCtrl& grid, PropertyGridWidget& owner)
        : model(grid), balloon(new BalloonTipWidget(&owner)), delegate(model, *balloon) {
        list = new PropertyGridView(model, delegate, &owner);
    }

    PropertyGridModel model;
    BalloonTipWidget* balloon;  // a tool-tip window owned by the widget
    PropertyGridDelegate delegate;
    PropertyGridView* list = nullptr;  // owned by the widget
};

PropertyGridWidget::PropertyGridWidget(PUPropertyGridCtrl& grid, QWidget* parent)
    : QWidget(parent), grid_(grid), view_(std::make_unique<View>(grid, *this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_->list);
    // Focus given to the widget goes to the list, where the keys are handled.
    setFocusProxy(view_->list);
    setFocusPolicy(Qt::StrongFocus);
    connect(&view_->delegate, &PropertyGridDelegate::Committed, this,
            &PropertyGridWidget::RowChanged);
    Refresh();
}

// Deleting the list here matters because view_ is destroyed before the base class deletes its
// child widgets: left to that, the list would outlive its model and delegate. No Rebuild comes
// first, so Contains answers from the last Refresh.
PropertyGridWidget::~PropertyGridWidget() {
    // An open box closes without a commit, as on a rebuild; after it nothing reaches the rows.
    RestoreLockedRow(view_->model, view_->list->DiscardEdit());
    view_->delegate.setDiscarding(true);
    // The list goes before the model and delegate it uses.
    delete view_->list;
    view_->list = nullptr;
}

// The order counts: the box closes while its index is still valid, the locked row is restored only
// once the new model can tell whether it is still listed, and ApplyRows needs the new indexes.
void PropertyGridWidget::Refresh() {
    const PropertyGridView::DiscardedEdit discarded = view_->list->DiscardEdit();
    view_->balloon->Dismiss();
    view_->model.Rebuild();
    RestoreLockedRow(view_->model, discarded);
    view_->list->ApplyRows();
}

void PropertyGridWidget::UpdateRow(const PUPGPBase& row) {
    view_->model.RowUpdated(row);
}

const PUPGPBase* PropertyGridWidget::currentRow() const {
    return view_->list->currentRow();
}

void PropertyGridWidget::SelectRow(const PUPGPBase& row) {
    view_->list->SelectRow(row);
}

bool PropertyGridWidget::StartEdit(const PUPGPBase& row) {
    return view_->list->StartEdit(row);
}

void PropertyGridWidget::CommitEdit() {
    view_->list->CommitEdit();
}

QLineEdit* PropertyGridWidget::editBox() const {
    return view_->delegate.editor();
}

const PUPGPBase* PropertyGridWidget::editingRow() const {
    const PropertyEdit* open = view_->delegate.editor();
    return open != nullptr ? open->row() : nullptr;
}

UpDownControl* PropertyGridWidget::spinControl() const {
    const auto* number = qobject_cast<const NumberEdit*>(view_->delegate.editor());
    return number != nullptr ? number->spin() : nullptr;
}

const BalloonTipWidget& PropertyGridWidget::balloon() const {
    return *view_->balloon;
}

QTreeView* PropertyGridWidget::view() const {
    return view_->list;
}

QModelIndex PropertyGridWidget::IndexOf(const PUPGPBase& row, int column) const {
    return view_->model.IndexOf(row, column);
}

const PUPGPBase* PropertyGridWidget::RowOf(const QModelIndex& index) const {
    return view_->model.RowOf(index);
}

// An unlisted row gives an invalid index, for which the view returns an empty rectangle.
QRect PropertyGridWidget::ValueRect(const PUPGPBase& row) const {
    return view_->list->visualRect(IndexOf(row, PropertyGridModel::kValueColumn));
}

int PropertyGridWidget::rowHeight() const {
    return view_->list->rowHeight();
}

}  // namespace vonnet::gui
