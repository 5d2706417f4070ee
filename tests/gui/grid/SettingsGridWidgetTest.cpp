// The main window's settings list through the widget: the sample histories listed with
// their model's layout, every row locked and black, and a history of 1000 remote units
// listed to its end (how fast it shows is bench/GridWidgetBench.cpp's to tell).

#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTreeView>

#include <string>
#include <vector>

#include "GridHarness.h"
#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "gui/common/QtText.h"
#include "gui/grid/PropertyGridWidget.h"
#include "tests/support/LargeHistory.h"

using vonnet::PUPGPBase;
using vonnet::SettingsHistory;
using vonnet::gui::PropertyGridWidget;
using vonnet::gui::ToQt;
using vonnet::gui::test::GridHarness;
using vonnet::gui::test::ListedRows;

namespace {

// Expected top-level labels in list order. The tests compare whole lists, so a missing, extra or
// swapped row fails.
const QStringList kDCLayout = {"機種", "シリアル番号", "子機設定", "中継機設定"};
const QStringList kWLayout = {"機種",
                              "シリアル番号",
                              "親機設定",
                              "子機設定",
                              "中継機設定",
                              "時刻設定",
                              "ネットワーク設定",
                              "Eメール設定",
                              "FTP設定",
                              "警報 / モニタリング設定",
                              "記録データ送信設定"};
// The same as kWLayout but without "ネットワーク設定", so ten labels against eleven.
const QStringList kMBSLayout = {"機種",
                                "シリアル番号",
                                "親機設定",
                                "子機設定",
                                "中継機設定",
                                "時刻設定",
                                "Eメール設定",
                                "FTP設定",
                                "警報 / モニタリング設定",
                                "記録データ送信設定"};

// Reads the labels back from the view's model rather than from the grid, so a row the widget
// failed to pick up is missed here too. rowCount() without a parent counts top-level rows alone;
// nested rows don't appear.
QStringList TopLevelLabels(const PropertyGridWidget& widget) {
    QStringList labels;
    const QAbstractItemModel& model = *widget.view()->model();
    for (int i = 0; i < model.rowCount(); ++i) {
        labels << model.data(model.index(i, 0)).toString();
    }
    return labels;
}

// Every value row of the tree, depth first.
void ValueRows(const PUPGPBase& row, std::vector<const PUPGPBase*>& found) {
    // A group is left out but still walked for its sub-rows; a value row that has sub-rows gives
    // both itself and them. Rows are appended without clearing, so the caller can gather several
    // trees into one list. The pointers are borrowed from the grid and last only as long as its
    // rows.
    if (!row.IsGroup()) {
        found.push_back(&row);
    }
    for (const auto& sub : row.subRows()) {
        ValueRows(*sub, found);
    }
}

}  // namespace

// Every test builds its own harness and history, so nothing carries over between tests and they
// can run singly or in any order.
class SettingsGridWidgetTest : public QObject {
    Q_OBJECT

  private slots:
    void sampleListedWithItsLayout_data();
    void sampleListedWithItsLayout();
    void reloadReplacesEveryRow();
    void thousandRemoteUnitsListedToTheEnd();
};

void SettingsGridWidgetTest::sampleListedWithItsLayout_data() {
    // Column names and types must match the QFETCH calls in sampleListedWithItsLayout, which runs
    // once for each row added here.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("layout");
    QTest::newRow("LX-900AW") << "LX-900AW.dat" << kWLayout;
    QTest::newRow("LX-900NW") << "LX-900NW.dat" << kWLayout;
    QTest::newRow("LX-900DC") << "LX-900DC.dat" << kDCLayout;
    QTest::newRow("LX-900MBS") << "LX-900MBS.dat" << kMBSLayout;
}

void SettingsGridWidgetTest::sampleListedWithItsLayout() {
    QFETCH(QString, file);
    QFETCH(QStringList, layout);
    GridHarness h;
    SettingsHistory history{vonnet::DecoderSettings{}};
    history.Load(std::string(VONNET_SAMPLES_DIR) + "/" + file.toStdString());
    QVERIFY(vonnet::BuildSettingsGrid(h.grid, history).outcome == vonnet::GridBuildOutcome::Built);
    h.widget->Refresh();
    QVERIFY(h.Show());

    PropertyGridWidget& w = *h.widget;
    // Also guards the reads below: the shortest layout has four labels, so model rows 0 and 1
    // exist once this passes.
    QCOMPARE(TopLevelLabels(w), layout);
    const QAbstractItemModel& model = *w.view()->model();
    // The model and serial rows show what the rows hold; the file names the model.
    QCOMPARE(model.data(model.index(0, 1)).toString(), ToQt(h.grid.rows()[0]->ValueText()));
    QCOMPARE(model.data(model.index(1, 1)).toString(), ToQt(h.grid.rows()[1]->ValueText()));
    QVERIFY(file.startsWith(model.data(model.index(0, 1)).toString()));
    QCOMPARE(static_cast<int>(ListedRows(w).size()), ShownRowCount(h.grid));

    // Every value row: locked, listed, and black although its text makes it modified.
    std::vector<const PUPGPBase*> values;
    for (const auto& row : h.grid.rows()) {
        ValueRows(*row, values);
    }
    // Keeps the loop below from passing on an empty or nearly empty list, and makes values.back()
    // valid further down.
    QVERIFY(values.size() > 20);
    for (const PUPGPBase* row : values) {
        QVERIFY(row->locked);
        const QModelIndex at = w.IndexOf(*row, 1);
        QVERIFY(at.isValid());
        QCOMPARE(model.data(at).toString(), ToQt(row->ValueText()));
        QCOMPARE(model.data(at, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
        // The flag is expected on locked rows too: a lock shows as a read-only box, not as a box
        // that never opens.
        QVERIFY((model.flags(at) & Qt::ItemIsEditable) != 0);  // opens read-only
    }

    // A value deep in the list opens read-only when clicked.
    const PUPGPBase& deep = *values.back();
    w.SelectRow(deep);
    h.ClickValue(deep);
    QVERIFY(w.editBox() != nullptr);
    QVERIFY(w.editBox()->isReadOnly());
    QCOMPARE(w.editBox()->text(), ToQt(deep.ValueText()));
}

void SettingsGridWidgetTest::reloadReplacesEveryRow() {
    GridHarness h;
    SettingsHistory history{vonnet::DecoderSettings{}};
    history.Load(std::string(VONNET_SAMPLES_DIR) + "/LX-900AW.dat");
    QVERIFY(vonnet::BuildSettingsGrid(h.grid, history).outcome == vonnet::GridBuildOutcome::Built);
    h.widget->Refresh();
    QVERIFY(h.Show());
    // Leaves a box open on a row that the second build replaces.
    h.ClickValue(*h.grid.rows()[1]);
    // Without this check, the null box after the reload would prove nothing.
    QVERIFY(h.widget->editBox() != nullptr);

    history.Load(std::string(VONNET_SAMPLES_DIR) + "/LX-900DC.dat");
    QVERIFY(vonnet::BuildSettingsGrid(h.grid, history).outcome == vonnet::GridBuildOutcome::Built);
    h.widget->Refresh();
    QVERIFY(h.widget->editBox() == nullptr);
    // Eleven labels were listed before and four are expected now, so any row left from the first
    // sample shows up as an extra label.
    QCOMPARE(TopLevelLabels(*h.widget), kDCLayout);
    QCOMPARE(static_cast<int>(ListedRows(*h.widget).size()), ShownRowCount(h.grid));
}

void SettingsGridWidgetTest::thousandRemoteUnitsListedToTheEnd() {
    GridHarness h;
    SettingsHistory history{vonnet::DecoderSettings{}};
    vonnet::test::FillLargeHistory(history, 1000);
    // Shown before the build, unlike in the other tests, so the rows arrive in a widget that is
    // already visible.
    QVERIFY(h.Show());

    QVERIFY(vonnet::BuildSettingsGrid(h.grid, history).outcome == vonnet::GridBuildOutcome::Built);
    h.widget->Refresh();
    QTreeView& view = *h.widget->view();
    // repaint() paints at once, where update() would wait for the event loop.
    view.viewport()->repaint();
    view.scrollToBottom();
    view.viewport()->repaint();

    const int rows = ShownRowCount(h.grid);
    // More than ten rows per unit on average, so the list is known to be long before its end is
    // tested.
    QVERIFY(rows > 10000);
    QCOMPARE(static_cast<int>(ListedRows(*h.widget).size()), rows);
    // The scroll bar may appear only after events are processed, so this polls for up to two
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(view.verticalScrollBar()->isVisible(), 2000);
    // Scrolled to the end: the last row listed is in view.
    const QRect lastRow = view.visualRect(h.widget->IndexOf(*ListedRows(*h.widget).back(), 0));
    // A partly visible row is enough; an empty rectangle, as for a row that isn't laid out,
    // intersects nothing and fails.
    QVERIFY(view.viewport()->rect().intersects(lastRow));

    // Tab on the last row still wraps to the first (a value row first opens its box).
    const PUPGPBase* last = ListedRows(*h.widget).back();
    h.widget->SelectRow(*last);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Tab);
    // On a group, the first Tab has already wrapped. On a value row it only opened the box, so a
    // second Tab is needed to leave it.
    if (!last->IsGroup()) {
        QVERIFY(h.widget->editBox() != nullptr);
        GridHarness::Key(Qt::Key_Tab);
    }
    QCOMPARE(h.widget->currentRow(), h.grid.rows().front().get());
    // Wrapping selects the first row without opening its box, and the last row's box must be gone.
    QVERIFY(h.widget->editBox() == nullptr);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(SettingsGridWidgetTest)
#include "SettingsGridWidgetTest.moc"
