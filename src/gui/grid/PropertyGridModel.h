// The rows of a PUPropertyGridCtrl as a two-column item model (label, value) for the grid's
// tree view: shown rows only, in the rows' own order and colours.
//
// The model answers the view from its own copy of what each row shows, taken by Rebuild and
// renewed by RowUpdated: the rows may be destroyed (a reload removes them all) before the
// host calls Refresh, and the view asks about its current row while its edit box closes or
// a message box repaints the window. Row pointers are handed out only for editing.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QString>
#include <unordered_map>
#include <vector>

#include "core/grid/PUPropertyGridCtrl.h"

namespace vonnet::gui {

class PropertyGridModel : public QAbstractItemModel {
    Q_OBJECT

  public:
    static constexpr int kLabelColumn = 0;
    static constexpr int kValueColumn = 1;

    explicit PropertyGridModel(PUPropertyGridCtrl& grid, QObject* parent = nullptr);

    PUPropertyGridCtrl& grid() const noexcept { return grid_; }

    // Takes the grid's rows again (a model reset).
    void Rebuild();
    // Takes the row's value and colours again; the row must be alive and listed.
    void RowUpdated(const PUPGPBase& row);

    // The row behind an index: alive only as long as the grid's tree has not changed since
    // the last Rebuild.
    PUPGPBase* RowOf(const QModelIndex& index) const;
    // Invalid when the row is not listed (hidden, or not in the grid at the last Rebuild).
    QModelIndex IndexOf(const PUPGPBase& row, int column = kLabelColumn) const;
    bool Contains(const PUPGPBase& row) const { return byRow_.count(&row) != 0; }
    // What the view and delegate decide by, from the copy (safe while the rows are gone).
    bool IsGroupAt(const QModelIndex& index) const;
    bool IsLockedAt(const QModelIndex& index) const;
    int NameIndentAt(const QModelIndex& index) const;
    // Every listed group row, parents before their sub-rows.
    const std::vector<PUPGPBase*>& groups() const noexcept { return groups_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    static constexpr int kNone = -1;
    // One listed row as shown, and where it sits: its parent's node, its position among
    // its parent's listed rows and its own listed sub-rows (node numbers).
    struct Node {
        PUPGPBase* row = nullptr;
        QString label;
        QString value;
        QColor nameColour;
        QColor valueColour;
        bool group = false;
        bool locked = false;
        int nameIndent = 0;
        int parent = kNone;
        int position = 0;
        std::vector<int> children;
    };
    int Take(PUPGPBase& row, int parent, int position);
    static void Copy(const PUPGPBase& row, Node& node);
    const Node* NodeOf(const QModelIndex& index) const;
    const std::vector<int>* ChildrenOf(const QModelIndex& parent) const;
    QModelIndex IndexOfNode(int node, int column) const;

    PUPropertyGridCtrl& grid_;
    std::vector<Node> nodes_;
    std::vector<int> top_;
    std::unordered_map<const PUPGPBase*, int> byRow_;
    std::vector<PUPGPBase*> groups_;
};

}  // namespace vonnet::gui
