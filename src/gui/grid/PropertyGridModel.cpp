#include "gui/grid/PropertyGridModel.h"

#include <QBrush>

#include "gui/common/QtText.h"
#include "gui/grid/GridColours.h"

namespace vonnet::gui {

namespace {

// Group rows stand out as in a flat property list: on a light band (the delegate makes them
// bold in the grid's own font).
const QColor kGroupBand(0xF0, 0xF0, 0xF0);

}  // namespace

PropertyGridModel::PropertyGridModel(PUPropertyGridCtrl& grid, QObject* parent)
    : QAbstractItemModel(parent), grid_(grid) {}

// A row that is not shown is skipped together with everything below it. Positions count listed
// rows only: of three top rows with the middle one hidden, the last gets position 1, the number
// the view will ask for.
void PropertyGridModel::Rebuild() {
    beginResetModel();
    nodes_.clear();
    top_.clear();
    byRow_.clear();
    groups_.clear();
    for (const auto& row : grid_.rows()) {
        if (row->shown) {
            top_.push_back(Take(*row, kNone, static_cast<int>(top_.size())));
        }
    }
    endResetModel();
}

// Appends the row, then its shown sub-rows, and returns the row's node number. The number is fixed
// before the recursion, so a parent always has a lower one than its sub-rows: a group with two
// plain sub-rows taken first becomes node 0, with children 1 and 2.
int PropertyGridModel::Take(PUPGPBase& row, int parent, int position) {
    const int at = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    Node& node = nodes_.back();
    node.row = &row;
    node.label = ToQt(row.label());
    node.group = row.IsGroup();
    node.parent = parent;
    node.position = position;
    Copy(row, node);
    byRow_.emplace(&row, at);
    // Recorded before the recursion below, which is what puts a parent group ahead of its
    // sub-groups in groups_; ApplyRows relies on that order.
    if (row.IsGroup()) {
        groups_.push_back(&row);
    }
    std::vector<int> children;
    for (const auto& sub : row.subRows()) {
        if (sub->shown) {
            children.push_back(Take(*sub, at, static_cast<int>(children.size())));
        }
    }
    // nodes_ grew while the sub-rows were taken: `node` may have moved.
    nodes_[static_cast<std::size_t>(at)].children = std::move(children);
    return at;
}

// Renews only what may change while the row stays in place. The label, the group flag and the
// position are set by Take alone, so a change to them, or to which rows are shown, needs a
// Rebuild.
void PropertyGridModel::Copy(const PUPGPBase& row, Node& node) {
    node.locked = row.locked;
    node.nameIndent = row.nameIndent;
    node.value = row.IsGroup() ? QString() : ToQt(row.ValueText());
    node.nameColour = ToQColor(row.NameColour());
    node.valueColour = ToQColor(row.ValueColour());
}

// A row that is not listed is ignored. For a listed one the signal spans both columns, since the
// name's colour may have changed as well as the value.
void PropertyGridModel::RowUpdated(const PUPGPBase& row) {
    const auto found = byRow_.find(&row);
    if (found == byRow_.end()) {
        return;
    }
    Copy(row, nodes_[static_cast<std::size_t>(found->second)]);
    const QModelIndex first = IndexOfNode(found->second, kLabelColumn);
    emit dataChanged(first, first.siblingAtColumn(kValueColumn));
}

// The single check for every index coming from outside: an invalid one, one of another model or
// one with a number past the end gives null, which the callers turn into a neutral answer such as
// false, 0 or an empty variant.
const PropertyGridModel::Node* PropertyGridModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.internalId() >= nodes_.size()) {
        return nullptr;
    }
    return &nodes_[static_cast<std::size_t>(index.internalId())];
}

bool PropertyGridModel::IsGroupAt(const QModelIndex& index) const {
    const Node* node = NodeOf(index);
    return node != nullptr && node->group;
}

bool PropertyGridModel::IsLockedAt(const QModelIndex& index) const {
    const Node* node = NodeOf(index);
    return node != nullptr && node->locked;
}

int PropertyGridModel::NameIndentAt(const QModelIndex& index) const {
    const Node* node = NodeOf(index);
    return node != nullptr ? node->nameIndent : 0;
}

// Hands out the stored pointer without reading through it.
PUPGPBase* PropertyGridModel::RowOf(const QModelIndex& index) const {
    const Node* node = NodeOf(index);
    return node != nullptr ? node->row : nullptr;
}

// Does not check the number: it must come from byRow_, a list of children or a parent field
// already compared with kNone.
QModelIndex PropertyGridModel::IndexOfNode(int node, int column) const {
    return createIndex(nodes_[static_cast<std::size_t>(node)].position, column,
                       static_cast<quintptr>(node));
}

// Looks the row up by address alone and reads nothing from it.
QModelIndex PropertyGridModel::IndexOf(const PUPGPBase& row, int column) const {
    const auto found = byRow_.find(&row);
    if (found == byRow_.end() || column < 0 || column > kValueColumn) {
        return {};
    }
    return IndexOfNode(found->second, column);
}

// Only label cells have children, as item models usually arrange it; a value cell therefore
// reports no rows. An invalid parent stands for the root and gives the top rows.
const std::vector<int>* PropertyGridModel::ChildrenOf(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return &top_;
    }
    if (parent.column() != kLabelColumn) {
        return nullptr;
    }
    const Node* node = NodeOf(parent);
    return node != nullptr ? &node->children : nullptr;
}

QModelIndex PropertyGridModel::index(int row, int column, const QModelIndex& parent) const {
    const std::vector<int>* children = ChildrenOf(parent);
    if (children == nullptr || row < 0 || static_cast<std::size_t>(row) >= children->size() ||
        column < 0 || column > kValueColumn) {
        return {};
    }
    return IndexOfNode((*children)[static_cast<std::size_t>(row)], column);
}

// The parent is given in the label column, the only one for which ChildrenOf returns a list.
QModelIndex PropertyGridModel::parent(const QModelIndex& child) const {
    const Node* node = NodeOf(child);
    if (node == nullptr || node->parent == kNone) {
        return {};
    }
    return IndexOfNode(node->parent, kLabelColumn);
}

int PropertyGridModel::rowCount(const QModelIndex& parent) const {
    const std::vector<int>* children = ChildrenOf(parent);
    return children != nullptr ? static_cast<int>(children->size()) : 0;
}

int PropertyGridModel::columnCount(const QModelIndex& /*parent*/) const {
    return 2;
}

QVariant PropertyGridModel::data(const QModelIndex& index, int role) const {
    const Node* node = NodeOf(index);
    if (node == nullptr) {
        return {};
    }
    const bool label = index.column() == kLabelColumn;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (label) {
                return node->label;
            }
            return node->group ? QVariant() : QVariant(node->value);
        case Qt::ForegroundRole:
            return QBrush(label ? node->nameColour : node->valueColour);
        case Qt::BackgroundRole:
            return node->group ? QVariant(QBrush(kGroupBand)) : QVariant();
        default:
            return {};
    }
}

Qt::ItemFlags PropertyGridModel::flags(const QModelIndex& index) const {
    const Node* node = NodeOf(index);
    if (node == nullptr) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A locked value still opens its edit box, read-only: its text can be selected and copied.
    if (!node->group && index.column() == kValueColumn) {
        flags |= Qt::ItemIsEditable;
    }
    // A group whose sub-rows are all hidden has no listed children and gets this flag too.
    if (node->children.empty()) {
        flags |= Qt::ItemNeverHasChildren;
    }
    return flags;
}

}  // namespace vonnet::gui
