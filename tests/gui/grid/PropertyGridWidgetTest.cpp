// The grid widget over rows of the test's own: the list and its folding, locked rows, the
// integer rows' typing clamp, commit and up-down control, the text rows' validator and
// balloon, colours, the Tab order, and closing boxes by commit, Escape and Refresh.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GridHarness.h"
#include "core/grid/PUPropertyGridCtrl.h"
#include "gui/common/QtText.h"
#include "gui/common/UpDownControl.h"
#include "gui/grid/BalloonTipWidget.h"
#include "gui/grid/PropertyGridWidget.h"

using vonnet::MakeGroupRow;
using vonnet::MakeReadOnlyRow;
using vonnet::PUPGPBase;
using vonnet::PUPGPNumber;
using vonnet::PUPGPString;
using vonnet::RowValue;
using vonnet::gui::FromQt;
using vonnet::gui::PropertyGridWidget;
using vonnet::gui::test::GridHarness;
using vonnet::gui::test::ListedRows;

namespace {

// The tests drive the grid widget with real mouse and key events and check both sides of an edit:
// what the box, list and balloon show, and what the row objects hold afterwards. init builds the
// same set of rows anew for each test, and Add and MakeNumber help it fill the groups. The grid
// owns the rows, and the tests keep plain pointers to them, which are valid until the grid is
// cleared or the harness goes. A RowChanged spy tells a real commit from a box that merely closed.
template <typename Row>
Row& Add(PUPGPBase& group, std::unique_ptr<Row> row) {
    // The reference is taken before the move, because the pointer is null afterwards. The row
    // itself stays where it is on the heap and now belongs to the group.
    Row& added = *row;
    group.AddSubItem(std::move(row));
    return added;
}

std::unique_ptr<PUPGPNumber> MakeNumber(const char* label, std::int32_t value) {
    auto row = std::make_unique<PUPGPNumber>(label, "");
    row->SetValue(RowValue{value});
    // Makes the value just set the reference that modified() compares with, so the row starts
    // unmodified. With a reference of 3, typing 7 marks the row as changed and typing 3 again
    // doesn't.
    row->AcceptValue(false);
    return row;
}

// Pixels of a clearly red colour inside the rectangle of the image.
int RedPixels(const QImage& image, const QRect& area) {
    int count = 0;
    // QRect's bottom and right are the last pixels inside it, hence the <=. An empty rectangle
    // gives 0.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room for smoothed glyph edges: (255, 80, 80) counts as red, while a
            // paler (255, 128, 128) doesn't.
            if (c.red() >= 160 && c.green() <= 90 && c.blue() <= 90) {
                ++count;
            }
        }
    }
    return count;
}

// Black and near-black pixels. A pixel can't count here and as red too, since red needs a red part
// of at least 160 and this allows at most 90.
int DarkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() <= 90 && c.green() <= 90 && c.blue() <= 90) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

class PropertyGridWidgetTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void listsShownRowsInTwoColumnsAndFoldsGroups();
    void rowHeightFollowsTheFont();
    void lockedValueOpensReadOnlyWhiteSelectableBox();
    void lockedRowTakesNoTypingNorDoubleClick();
    // QtTest pairs this with the slot of the same name without _data and runs that slot once per
    // row, with init and cleanup around each run.
    void numberRowClampsWhileTypingAndCommits_data();
    void numberRowClampsWhileTypingAndCommits();
    void modifiedRowIsDrawnRedAndLockedRowBlack();
    void spinControlStepsWithinTheRange();
    void textRowValidatesEveryChange_data();
    void textRowValidatesEveryChange();
    void balloonShowsTheRowsOwnRecord();
    void tabWalksTheGridAndWrapsToTheFirstRow();
    void tabOnCollapsedGroupSelectsItsFirstSubRow();
    void tabCommitsTheEditedValue();
    void shiftTabEndsTheEditThenLeavesTheGrid();
    void focusLossCommitsAndEscapeReverts();
    void refreshClosesTheBoxWithoutCommit();
    void refreshAfterTheRowsWereReplaced();
    void deletingTheWidgetCommitsNothing();

  private:
    // Owns the window, the widget and the grid. The row pointers below point into that grid, so
    // resetting it ends them as well.
    std::unique_ptr<GridHarness> h_;
    PUPGPBase* groupA_ = nullptr;
    PUPGPString* locked_ = nullptr;
    PUPGPNumber* lockedNumber_ = nullptr;
    PUPGPNumber* number_ = nullptr;  // 0..25, value 3
    PUPGPNumber* free_ = nullptr;    // no range
    PUPGPString* text_ = nullptr;
    PUPGPBase* groupB_ = nullptr;  // collapsed
    PUPGPString* b1_ = nullptr;
    PUPGPString* b2_ = nullptr;
    PUPGPString* last_ = nullptr;
    PUPGPString* hidden_ = nullptr;
};

// The rows cover the cases the tests need: locked and editable, with and without a range, in an
// open and a folded group, at the top level, and hidden.
void PropertyGridWidgetTest::init() {
    h_ = std::make_unique<GridHarness>();
    groupA_ = &h_->grid.AddProperty(MakeGroupRow("Group A"));
    locked_ = &Add(*groupA_, MakeReadOnlyRow("Locked", "ABC-123"));
    lockedNumber_ = &Add(*groupA_, MakeNumber("Locked number", 12));
    // The locked number has a range on purpose, to show that a range alone doesn't bring the
    // up-down control.
    lockedNumber_->SetRange(0, 25);
    lockedNumber_->locked = true;
    number_ = &Add(*groupA_, MakeNumber("Number", 3));
    number_->SetRange(0, 25);
    free_ = &Add(*groupA_, MakeNumber("Free number", 40));
    text_ = &Add(*groupA_, std::make_unique<PUPGPString>("Text", ""));
    text_->SetValue(RowValue{std::string("hello")});
    // "hello" becomes the reference, so the text row starts unmodified like the number rows.
    text_->AcceptValue(false);
    groupB_ = &h_->grid.AddProperty(MakeGroupRow("Group B"));
    // Set before the Refresh below, which carries the folding over to the view.
    groupB_->expanded = false;
    b1_ = &Add(*groupB_, MakeReadOnlyRow("B1", "one"));
    b2_ = &Add(*groupB_, MakeReadOnlyRow("B2", "two"));
    // AddProperty returns the base type. The cast down is valid because MakeReadOnlyRow makes a
    // PUPGPString.
    last_ = static_cast<PUPGPString*>(&h_->grid.AddProperty(MakeReadOnlyRow("Last", "end")));
    hidden_ = static_cast<PUPGPString*>(&h_->grid.AddProperty(MakeReadOnlyRow("Hidden", "-")));
    hidden_->shown = false;
    // The harness made the widget over a still empty grid, so the rows appear only after this
    // call.
    h_->widget->Refresh();
    // The window must be active before a test starts, or focus and key events would not reach the
    // boxes.
    QVERIFY(h_->Show());
}

void PropertyGridWidgetTest::cleanup() {
    h_.reset();
}

void PropertyGridWidgetTest::listsShownRowsInTwoColumnsAndFoldsGroups() {
    PropertyGridWidget& w = *h_->widget;
    QTreeView& view = *w.view();
    QVERIFY(view.isHeaderHidden());
    QCOMPARE(view.model()->columnCount(), 2);
    // The three top-level rows are Group A, Group B and Last.
    QCOMPARE(view.model()->rowCount(), 3);  // the hidden row is not listed
    QCOMPARE(view.model()->data(w.IndexOf(*free_, 0)).toString(), QString("Free number"));
    QCOMPARE(view.model()->data(w.IndexOf(*free_, 1)).toString(), QString("40"));
    QVERIFY(!w.IndexOf(*hidden_).isValid());
    // A group's label runs across both columns. Row 2, Last, is an ordinary row and keeps its
    // value cell.
    QVERIFY(view.isFirstColumnSpanned(0, {}));
    QVERIFY(!view.isFirstColumnSpanned(2, {}));
    QVERIFY(view.isExpanded(w.IndexOf(*groupA_)));
    QVERIFY(!view.isExpanded(w.IndexOf(*groupB_)));

    const std::vector<const PUPGPBase*> listed = ListedRows(w);
    const std::vector<const PUPGPBase*> expected = {groupA_, locked_, lockedNumber_, number_,
                                                    free_,   text_,   groupB_,       last_};
    // Depth first, in the order the rows were added. B1 and B2 are missing because their group is
    // folded, which leaves eight rows.
    QVERIFY(listed == expected);
    QCOMPARE(static_cast<int>(listed.size()), ShownRowCount(h_->grid));

    // Folding by the keyboard reaches the rows, and the core's count agrees with the list.
    w.SelectRow(*groupA_);
    QTest::keyClick(&view, Qt::Key_Left);
    QVERIFY(!groupA_->expanded);
    QCOMPARE(static_cast<int>(ListedRows(w).size()), ShownRowCount(h_->grid));
    // Folding Group A takes its five rows out of the eight.
    QCOMPARE(ListedRows(w).size(), std::size_t{3});
    w.SelectRow(*groupB_);
    QTest::keyClick(&view, Qt::Key_Right);
    QVERIFY(groupB_->expanded);
    QCOMPARE(static_cast<int>(ListedRows(w).size()), ShownRowCount(h_->grid));

    // The folding survives a rebuild.
    w.Refresh();
    // The rows remember the folding, so the rebuild restores it from them, in both directions: A
    // stays closed and B stays open.
    QVERIFY(!view.isExpanded(w.IndexOf(*groupA_)));
    QVERIFY(view.isExpanded(w.IndexOf(*groupB_)));
}

void PropertyGridWidgetTest::rowHeightFollowsTheFont() {
    PropertyGridWidget& w = *h_->widget;
    // The height is the font's height plus 4 pixels, with no fixed minimum, so larger text isn't
    // cut off.
    QCOMPARE(w.rowHeight(), w.view()->fontMetrics().height() + 4);
    QCOMPARE(w.view()->visualRect(w.IndexOf(*locked_)).height(), w.rowHeight());

    QFont large = w.font();
    large.setPointSize(large.pointSize() * 2);
    w.setFont(large);
    const int expected = QFontMetrics(large).height() + 4;
    QCOMPARE(w.rowHeight(), expected);
    // rowHeight() answers at once, but the view lays its rows out again later in the event loop,
    // so the real cell is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(w.view()->visualRect(w.IndexOf(*locked_)).height(), expected, 2000);
}

void PropertyGridWidgetTest::lockedValueOpensReadOnlyWhiteSelectableBox() {
    PropertyGridWidget& w = *h_->widget;
    QSignalSpy changed(&w, &PropertyGridWidget::RowChanged);
    QVERIFY(locked_->allowEdit);
    // Around the grid fields are gray, and the row's locked colour is its own: the box must
    // still be white and use the row's colour.
    QPalette gray = h_->window->palette();
    gray.setColor(QPalette::Base, Qt::lightGray);
    // Child widgets inherit the window's palette, so a box without a colour of its own would turn
    // gray here.
    h_->window->setPalette(gray);
    locked_->lockedValueColour = 0x008000;  // 0x00BBGGRR: dark green
    // The list shows a copy of the row's data, so a row changed from outside must be announced
    // before the new colour appears.
    w.UpdateRow(*locked_);
    // 0x008000 splits into blue 00, green 80 and red 00, which gives this colour.
    const QColor green(0, 0x80, 0);
    QCOMPARE(
        w.view()->model()->data(w.IndexOf(*locked_, 1), Qt::ForegroundRole).value<QBrush>().color(),
        green);

    h_->ClickValue(*locked_);
    QLineEdit* box = w.editBox();
    QVERIFY(box != nullptr);
    QCOMPARE(w.editingRow(), locked_);
    QVERIFY(box->hasFocus());
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->text(), QString("ABC-123"));
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(box->palette().color(QPalette::Text), green);
    QCOMPARE(box->contextMenuPolicy(), Qt::PreventContextMenu);
    // While the box is open, the row's own allowEdit is switched off and its former value kept in
    // savedAllowEdit. Closing the box puts it back, as checked after Return below.
    QVERIFY(!locked_->allowEdit);
    QVERIFY(locked_->savedAllowEdit);

    // Selectable and copyable, never changed.
    box->selectAll();
    QCOMPARE(box->selectedText(), QString("ABC-123"));
    // Emptied first, so the text found afterwards can only come from this Ctrl+C.
    QApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("ABC-123"));
    GridHarness::Type(box, "xyz");
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString("ABC-123"));

    GridHarness::Key(Qt::Key_Return);
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(locked_->ValueText(), std::string("ABC-123"));
    QVERIFY(locked_->allowEdit);
    // Return on a locked box closes it without reporting a change.
    QCOMPARE(changed.count(), 0);

    // A locked integer row: read-only too, and no up-down control although it has a range.
    h_->ClickValue(*lockedNumber_);
    QVERIFY(w.editBox() != nullptr);
    QVERIFY(w.editBox()->isReadOnly());
    // The range of 0 to 25 is set on this row, but being locked takes precedence.
    QVERIFY(w.spinControl() == nullptr);
    GridHarness::Type(w.editBox(), "5");
    QCOMPARE(w.editBox()->text(), QString("12"));
}

void PropertyGridWidgetTest::lockedRowTakesNoTypingNorDoubleClick() {
    PropertyGridWidget& w = *h_->widget;
    w.SelectRow(*locked_);
    w.view()->setFocus();
    // Item views normally search for a row starting with the typed letter. Neither that search nor
    // an edit may happen on a locked row.
    QTest::keyClick(w.view(), Qt::Key_X);
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(w.currentRow(), locked_);  // no keyboard search moved the selection
    const QRect label = w.view()->visualRect(w.IndexOf(*locked_, 0));
    QTest::mouseDClick(w.view()->viewport(), Qt::LeftButton, Qt::NoModifier, label.center());
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(locked_->ValueText(), std::string("ABC-123"));

    // The same key on an editable row opens its box with the key typed.
    w.SelectRow(*text_);
    w.view()->setFocus();
    QTest::keyClick(w.view(), Qt::Key_Q);
    QVERIFY(w.editBox() != nullptr);
    // The typed key replaces "hello" instead of being added to it.
    QCOMPARE(w.editBox()->text(), QString("q"));
}

void PropertyGridWidgetTest::numberRowClampsWhileTypingAndCommits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("committed");
    QTest::addColumn<bool>("modified");
    // The limit acts during typing and not only at the commit: "30" passes 25 with its second
    // digit, so the box already shows 25 before Return.
    QTest::newRow("beyond the maximum") << "30"
                                        << "25" << 25 << true;
    // Digits typed after the limit was reached have no effect. After "25", the 6 and the 7 would
    // give numbers over 25, so the box stays at 25.
    QTest::newRow("long number") << "2567"
                                 << "25" << 25 << true;
    QTest::newRow("within the range") << "7"
                                      << "7" << 7 << true;
    // An empty box is not refused; it counts as 0, which differs from the reference 3 and marks
    // the row as modified.
    QTest::newRow("empty commits 0") << ""
                                     << "" << 0 << true;
    // Committing the value the row already has leaves it unmodified and sends no signal.
    QTest::newRow("the reference value") << "3"
                                         << "3" << 3 << false;
    // The letter, the minus, and the space are dropped one by one, which leaves 1 and 2.
    QTest::newRow("digits only") << "1a-2 "
                                 << "12" << 12 << true;
    // The limit looks at the number and not at the number of digits, so "0025" stays as typed and
    // is committed as 25.
    QTest::newRow("leading zeros") << "0025"
                                   << "0025" << 25 << true;
}

void PropertyGridWidgetTest::numberRowClampsWhileTypingAndCommits() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, committed);
    QFETCH(bool, modified);
    PropertyGridWidget& w = *h_->widget;
    QSignalSpy changed(&w, &PropertyGridWidget::RowChanged);

    h_->ClickValue(*number_);
    QLineEdit* box = w.editBox();
    QVERIFY(box != nullptr);
    QVERIFY(!box->isReadOnly());
    QCOMPARE(box->text(), QString("3"));
    box->selectAll();
    // Clearing is a step of its own, because the empty case types nothing and would otherwise keep
    // the 3.
    QTest::keyClick(box, Qt::Key_Delete);
    GridHarness::Type(box, typed);
    QCOMPARE(box->text(), shown);

    GridHarness::Key(Qt::Key_Return);
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(number_->IntValue(), committed);
    QCOMPARE(number_->modified(), modified);
    const QColor colour = modified ? QColor(Qt::red) : QColor(Qt::black);
    const QAbstractItemModel& model = *w.view()->model();
    // The label and the value take the same colour, red once the value differs from the reference.
    QCOMPARE(model.data(w.IndexOf(*number_, 0), Qt::ForegroundRole).value<QBrush>().color(),
             colour);
    QCOMPARE(model.data(w.IndexOf(*number_, 1), Qt::ForegroundRole).value<QBrush>().color(),
             colour);
    QCOMPARE(model.data(w.IndexOf(*number_, 1)).toString(), QString::number(committed));
    // The row starts at 3, so the signal is expected for any other committed value, and exactly
    // once.
    QCOMPARE(changed.count(), committed != 3 ? 1 : 0);
    if (changed.count() == 1) {
        QCOMPARE(changed.at(0).at(0).value<const PUPGPBase*>(), number_);
    }
}

void PropertyGridWidgetTest::modifiedRowIsDrawnRedAndLockedRowBlack() {
    PropertyGridWidget& w = *h_->widget;
    h_->ClickValue(*free_);
    QVERIFY(w.editBox() != nullptr);
    w.editBox()->selectAll();
    // The row has no range, so the long number is kept. Its six wide digits give plenty of
    // coloured pixels to count.
    GridHarness::Type(w.editBox(), "888888");
    GridHarness::Key(Qt::Key_Return);
    QVERIFY(free_->modified());

    // Still the selected row: its value keeps the changed colour.
    QCOMPARE(w.currentRow(), free_);
    QImage image = w.view()->viewport()->grab().toImage();
    // A low threshold, so that the check holds for different fonts and smoothing.
    QVERIFY(RedPixels(image, w.ValueRect(*free_)) > 20);

    // Not selected: the label is red too. The locked row is modified (its text against an
    // empty reference) and yet drawn black.
    w.SelectRow(*last_);
    QTRY_VERIFY_WITH_TIMEOUT(w.currentRow() == last_, 1000);
    image = w.view()->viewport()->grab().toImage();
    QVERIFY(RedPixels(image, w.view()->visualRect(w.IndexOf(*free_, 0))) > 20);
    QVERIFY(RedPixels(image, w.ValueRect(*free_)) > 20);
    QVERIFY(locked_->modified());
    // None at all is required here. The dark pixels checked next show that the text was really
    // drawn and not just missing.
    QCOMPARE(RedPixels(image, w.ValueRect(*locked_)), 0);
    QVERIFY(DarkPixels(image, w.ValueRect(*locked_)) > 20);
    // The number was not touched, so red follows the modified row and not the whole list.
    QCOMPARE(RedPixels(image, w.ValueRect(*number_)), 0);
}

void PropertyGridWidgetTest::spinControlStepsWithinTheRange() {
    PropertyGridWidget& w = *h_->widget;
    h_->ClickValue(*number_);
    QLineEdit* box = w.editBox();
    QVERIFY(box != nullptr);
    vonnet::gui::UpDownControl* spin = w.spinControl();
    QVERIFY(spin != nullptr);
    QVERIFY(spin->isVisible());
    // The control is a child of the box, so its centre is mapped one level up before it is
    // compared with the box's own geometry.
    QVERIFY(box->geometry().contains(box->mapToParent(spin->geometry().center())));

    // From 3 to 4 in the box alone; the row isn't changed until Return.
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QCOMPARE(box->text(), QString("4"));
    QVERIFY(w.editBox() == box);  // the buttons keep the edit open
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), QString("5"));
    box->selectAll();
    GridHarness::Type(box, "25");
    // At 25 a step up does nothing, and it doesn't wrap round to 0. The step down from 0 further
    // on is checked the same way.
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QCOMPARE(box->text(), QString("25"));
    box->selectAll();
    GridHarness::Type(box, "0");
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QCOMPARE(box->text(), QString("0"));
    GridHarness::Key(Qt::Key_Return);
    // The row takes over only the final text; the steps before it were changes in the box.
    QCOMPARE(number_->IntValue(), 0);

    // A row without a range has no up-down control.
    h_->ClickValue(*free_);
    QVERIFY(w.editBox() != nullptr);
    QVERIFY(w.spinControl() == nullptr);
}

void PropertyGridWidgetTest::textRowValidatesEveryChange_data() {
    QTest::addColumn<QString>("forbidden");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("countBytes");
    QTest::addColumn<bool>("halfWidthOnly");
    QTest::addColumn<bool>("allowEmpty");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");  // after the start text was deleted
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("title");  // empty: no balloon
    QTest::addColumn<QString>("text");

    // A maxLength of 0 means no limit. The slash and the colon are refused one at a time while the
    // letters around them stay.
    QTest::newRow("forbidden characters") << "/:" << 0 << true << false << true << ""
                                          << "x/y:z"
                                          << "xyz"
                                          << "xyz"
                                          << "使用文字制限のBalloonのタイトル"
                                          << "使用文字制限のBalloonメッセージ";
    // With two bytes for a kana, "ab" and the first kana make 4. The second would make 6, over the
    // limit of 5, and so would the third, so both are refused.
    QTest::newRow("code page bytes") << "" << 5 << true << false << true << ""
                                     << "abあいう"
                                     << "abあ"
                                     << "abあ"
                                     << "文字数制限のBalloonのタイトル"
                                     << "文字数制限のBalloonのメッセージ";
    // The same text and the same limit, counted in characters: five fit exactly and no balloon
    // appears.
    QTest::newRow("characters") << "" << 5 << false << false << true << ""
                                << "abあいう"
                                << "abあいう"
                                << "abあいう"
                                << ""
                                << "";
    // The full-width letter is refused, while the half-width katakana at the end is accepted
    // although it is not ASCII.
    QTest::newRow("full width") << "" << 0 << false << true << true << ""
                                << "aＢcｶ"
                                << "acｶ"
                                << "acｶ"
                                << "全角文字制限のBalloonのタイトル"
                                << "全角文字制限のBalloonメッセージ";
    // The box may be emptied while editing, with a balloon to explain it, but the commit then
    // keeps the old text.
    QTest::newRow("empty refused") << "" << 0 << true << false << false << "old"
                                   << ""
                                   << ""
                                   << "old"
                                   << "文字列が空のBalloonのタイトル"
                                   << "文字列が空のBalloonのメッセージ";
    // With the limits off, the same slash, colon and full-width letter go through.
    QTest::newRow("defaults") << "" << 0 << true << false << true << ""
                              << "x/y:zＢ"
                              << "x/y:zＢ"
                              << "x/y:zＢ"
                              << ""
                              << "";
}

void PropertyGridWidgetTest::textRowValidatesEveryChange() {
    QFETCH(QString, forbidden);
    QFETCH(int, maxLength);
    QFETCH(bool, countBytes);
    QFETCH(bool, halfWidthOnly);
    QFETCH(bool, allowEmpty);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, committed);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The limits are set before the box opens, so the whole edit runs under them.
    text_->forbiddenChars = FromQt(forbidden);
    text_->maxLength = maxLength;
    text_->countBytes = countBytes;
    text_->halfWidthOnly = halfWidthOnly;
    text_->allowEmpty = allowEmpty;
    text_->SetValue(RowValue{FromQt(start)});
    text_->AcceptValue(false);
    PropertyGridWidget& w = *h_->widget;

    h_->ClickValue(*text_);
    QLineEdit* box = w.editBox();
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), start);
    QVERIFY(!w.balloon().isVisible());  // the text a box opens with is not checked
    box->selectAll();
    // In the case that starts with "old" this deletion is itself the offending change, since
    // nothing is typed after it. In the others the box is already empty.
    QTest::keyClick(box, Qt::Key_Backspace);
    GridHarness::Type(box, typed);
    QCOMPARE(box->text(), shown);

    const vonnet::gui::BalloonTipWidget& balloon = w.balloon();
    // Checked after the last character. In "x/y:z" that is a valid z, so a balloon once shown
    // stays through a valid key that follows.
    QCOMPARE(balloon.isVisible(), !title.isEmpty());
    if (!title.isEmpty()) {
        QCOMPARE(balloon.title(), title);
        QCOMPARE(balloon.text(), text);
        QCOMPARE(balloon.icon(), 3);
        // Under the box, and the box keeps the focus.
        QVERIFY(balloon.geometry().top() >= box->mapToGlobal(QPoint(0, box->height())).y() - 1);
        QVERIFY(w.editBox() == box);
        QVERIFY(box->hasFocus());
    }

    GridHarness::Key(Qt::Key_Return);
    QVERIFY(w.editBox() == nullptr);
    // The balloon goes together with the box it explains.
    QVERIFY(!balloon.isVisible());
    QCOMPARE(text_->ValueText(), FromQt(committed));
}

void PropertyGridWidgetTest::balloonShowsTheRowsOwnRecord() {
    text_->forbiddenChars = "/";
    // In order: the show flag, the title, the text and the icon. They take the place of the
    // standard texts seen in the cases above.
    text_->charsBalloon() = {true, "名前に使えない文字", "/ は使えません。", 2};
    PropertyGridWidget& w = *h_->widget;
    h_->ClickValue(*text_);
    QVERIFY(w.editBox() != nullptr);
    GridHarness::Type(w.editBox(), "a/");
    // Nothing was selected by hand, yet "hello" is gone: a box opened by a click has its text
    // selected, so the first character replaces it.
    QCOMPARE(w.editBox()->text(), QString("a"));
    QVERIFY(w.balloon().isVisible());
    QCOMPARE(w.balloon().title(), QString("名前に使えない文字"));
    QCOMPARE(w.balloon().text(), QString("/ は使えません。"));
    QCOMPARE(w.balloon().icon(), 2);

    // A record whose show flag is off explains nothing.
    GridHarness::Key(Qt::Key_Escape);
    text_->charsBalloon().show = false;
    h_->ClickValue(*text_);
    GridHarness::Type(w.editBox(), "b/");
    // The flag silences the balloon but not the check; the slash is still refused.
    QCOMPARE(w.editBox()->text(), QString("b"));
    QVERIFY(!w.balloon().isVisible());
}

void PropertyGridWidgetTest::tabWalksTheGridAndWrapsToTheFirstRow() {
    PropertyGridWidget& w = *h_->widget;
    QSignalSpy changed(&w, &PropertyGridWidget::RowChanged);
    // The walk starts on the first group, so the first Tab leads to the first row inside it.
    w.SelectRow(*groupA_);
    w.view()->setFocus();

    struct Step {
        const PUPGPBase* row;
        bool editing;
    };
    // An ordinary row takes two stops, first selected and then with its box open, while a group
    // takes one. Locked rows are walked like the others, Group B is entered although it starts
    // folded, and the hidden row doesn't appear. After Last the walk returns to Group A.
    const std::vector<Step> expected = {
        {locked_, false},      {locked_, true},  {lockedNumber_, false},
        {lockedNumber_, true}, {number_, false}, {number_, true},
        {free_, false},        {free_, true},    {text_, false},
        {text_, true},         {groupB_, false}, {b1_, false},
        {b1_, true},           {b2_, false},     {b2_, true},
        {last_, false},        {last_, true},    {groupA_, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        GridHarness::Key(Qt::Key_Tab);
        // The step number goes into the failure message, since the same checks run for all the
        // steps.
        const QByteArray where = QByteArray("step ") + QByteArray::number(i);
        QVERIFY2(w.currentRow() == expected[i].row, where.constData());
        QVERIFY2((w.editBox() != nullptr) == expected[i].editing, where.constData());
        if (expected[i].editing) {
            QCOMPARE(w.editingRow(), expected[i].row);
            QVERIFY2(w.editBox()->hasFocus(), where.constData());
            // A box opened by Tab has its whole text selected. The next check rules out that two
            // empty strings were compared.
            QCOMPARE(w.editBox()->selectedText(), w.editBox()->text());
            QVERIFY(!w.editBox()->text().isEmpty());
        } else {
            QVERIFY2(w.view()->hasFocus(), where.constData());
        }
        if (expected[i].row == b1_) {
            // Unfolding must reach both the row's flag and the view, or the next rebuild would
            // fold the group again.
            QVERIFY(groupB_->expanded);
            QVERIFY(w.view()->isExpanded(w.IndexOf(*groupB_)));
        }
    }
    QCOMPARE(changed.count(), 0);  // every box closed on the value it opened with
}

void PropertyGridWidgetTest::tabOnCollapsedGroupSelectsItsFirstSubRow() {
    PropertyGridWidget& w = *h_->widget;
    w.SelectRow(*groupB_);
    w.view()->setFocus();
    QVERIFY(!w.view()->isExpanded(w.IndexOf(*groupB_)));
    GridHarness::Key(Qt::Key_Tab);
    QCOMPARE(w.currentRow(), b1_);
    QVERIFY(w.view()->isExpanded(w.IndexOf(*groupB_)));
    QVERIFY(groupB_->expanded);
    // Arriving on the sub-row selects it without opening its box.
    QVERIFY(w.editBox() == nullptr);
    // The row must also be scrolled into sight, not merely be current.
    QVERIFY(w.view()->visualRect(w.IndexOf(*b1_)).intersects(w.view()->viewport()->rect()));
}

void PropertyGridWidgetTest::tabCommitsTheEditedValue() {
    PropertyGridWidget& w = *h_->widget;
    QSignalSpy changed(&w, &PropertyGridWidget::RowChanged);
    h_->ClickValue(*number_);
    QVERIFY(w.editBox() != nullptr);
    w.editBox()->selectAll();
    GridHarness::Type(w.editBox(), "12");
    // From an open box, one Tab commits and moves on to the next row, which is then selected but
    // not opened.
    GridHarness::Key(Qt::Key_Tab);
    QCOMPARE(number_->IntValue(), 12);
    QVERIFY(number_->modified());
    QCOMPARE(w.currentRow(), free_);
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(changed.count(), 1);
}

void PropertyGridWidgetTest::shiftTabEndsTheEditThenLeavesTheGrid() {
    PropertyGridWidget& w = *h_->widget;
    h_->ClickValue(*number_);
    QVERIFY(w.editBox() != nullptr);
    w.editBox()->selectAll();
    GridHarness::Type(w.editBox(), "8");
    // Unlike Tab, this ends the edit with its commit but stays on the same row.
    GridHarness::Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(number_->IntValue(), 8);
    QCOMPARE(w.currentRow(), number_);
    QVERIFY(w.view()->hasFocus());
    // Shift+Tab is not the grid's: the focus goes to the control before it.
    GridHarness::Key(Qt::Key_Backtab, Qt::ShiftModifier);
    // The harness has just this one other control, and the focus chain is a ring, so the control
    // before the grid is the line edit below it.
    QVERIFY(h_->other->hasFocus());
    QCOMPARE(w.currentRow(), number_);
}

void PropertyGridWidgetTest::focusLossCommitsAndEscapeReverts() {
    PropertyGridWidget& w = *h_->widget;
    QSignalSpy changed(&w, &PropertyGridWidget::RowChanged);
    h_->ClickValue(*number_);
    QVERIFY(w.editBox() != nullptr);
    w.editBox()->selectAll();
    GridHarness::Type(w.editBox(), "9");
    // The click takes the focus away from the box, and that alone must commit the 9.
    QTest::mouseClick(h_->other, Qt::LeftButton);
    QVERIFY(h_->other->hasFocus());
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(number_->IntValue(), 9);
    QCOMPARE(changed.count(), 1);

    h_->ClickValue(*number_);
    QVERIFY(w.editBox() != nullptr);
    w.editBox()->selectAll();
    GridHarness::Type(w.editBox(), "5");
    GridHarness::Key(Qt::Key_Escape);
    QVERIFY(w.editBox() == nullptr);
    // Escape goes back to the 9 the box opened with, not to the row's reference value of 3.
    QCOMPARE(number_->IntValue(), 9);
    QCOMPARE(changed.count(), 1);

    // Clicking another row's value ends this edit with its commit and opens that one.
    h_->ClickValue(*number_);
    w.editBox()->selectAll();
    GridHarness::Type(w.editBox(), "6");
    h_->ClickValue(*free_);
    QCOMPARE(number_->IntValue(), 6);
    QCOMPARE(w.editingRow(), free_);
    // The 6 is the second real change. The escaped edit added none, and opening the next row's box
    // adds none either.
    QCOMPARE(changed.count(), 2);
}

void PropertyGridWidgetTest::refreshClosesTheBoxWithoutCommit() {
    PropertyGridWidget& w = *h_->widget;
    QSignalSpy changed(&w, &PropertyGridWidget::RowChanged);
    h_->ClickValue(*number_);
    QVERIFY(w.editBox() != nullptr);
    w.editBox()->selectAll();
    GridHarness::Type(w.editBox(), "7");
    // Refresh means that the rows may have changed underneath, so the text in an open box is
    // dropped and not written over them.
    w.Refresh();
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(number_->IntValue(), 3);
    QVERIFY(!number_->modified());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(ListedRows(w).size(), std::size_t{8});  // group B folded as before

    // A locked row's box closed by a rebuild gives the row its editing state back.
    h_->ClickValue(*locked_);
    // An open locked box holds the row's allowEdit off. Dropping the box without a commit must
    // still put it back, or the row would stay changed after the rebuild.
    QVERIFY(!locked_->allowEdit);
    w.Refresh();
    QVERIFY(w.editBox() == nullptr);
    QVERIFY(locked_->allowEdit);
}

void PropertyGridWidgetTest::refreshAfterTheRowsWereReplaced() {
    PropertyGridWidget& w = *h_->widget;
    QSignalSpy changed(&w, &PropertyGridWidget::RowChanged);
    h_->ClickValue(*locked_);
    QVERIFY(w.editBox() != nullptr);
    // QPointer turns null when the object is deleted, which shows later when the closed box has
    // really gone.
    const QPointer<QLineEdit> closed = w.editBox();
    // The rows go while a box is open on one of them, as a reload does.
    h_->grid.RemoveAll();
    const PUPGPBase& only = h_->grid.AddProperty(MakeReadOnlyRow("Only", "x"));
    // A repaint before the host's Refresh (a message box's event loop) shows the old copy.
    const QImage stale = w.view()->viewport()->grab().toImage();
    QVERIFY(DarkPixels(stale, w.view()->viewport()->rect()) > 0);
    w.Refresh();
    QVERIFY(w.editBox() == nullptr);
    QCOMPARE(w.view()->model()->rowCount(), 1);
    QCOMPARE(w.view()->model()->data(w.IndexOf(only, 1)).toString(), QString("x"));
    QCOMPARE(changed.count(), 0);
    // Once the closed box has gone, nothing of it may reach the removed rows.
    QTRY_VERIFY(closed.isNull());
    h_->ClickValue(only);
    QVERIFY(w.editBox() != nullptr);
    QCOMPARE(w.editBox()->text(), QString("x"));
}

void PropertyGridWidgetTest::deletingTheWidgetCommitsNothing() {
    PropertyGridWidget& w = *h_->widget;
    h_->ClickValue(*number_);
    QVERIFY(w.editBox() != nullptr);
    w.editBox()->selectAll();
    GridHarness::Type(w.editBox(), "7");
    // The window loses its child by this, and the reference above is dead from here on. The
    // pointer is cleared so that nothing reaches the deleted widget through the harness.
    delete h_->widget;
    h_->widget = nullptr;
    // The 7 was still only in the box. Destruction counts as giving up the edit, not as losing the
    // focus, which would have committed it.
    QCOMPARE(number_->IntValue(), 3);
    QVERIFY(!number_->modified());

    auto* second = new PropertyGridWidget(h_->grid, h_->window.get());
    // A child added to a window that is already visible stays hidden until it is shown.
    second->show();
    QVERIFY(second->StartEdit(*locked_));
    QVERIFY(!locked_->allowEdit);
    delete second;
    // The destructor must also give the row its editing state back, because the row belongs to the
    // grid and outlives the widget.
    QVERIFY(locked_->allowEdit);
}

// Makes the program's main with an application object, as widgets need one. The moc file is
// included because the test class with its Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(PropertyGridWidgetTest)
#include "PropertyGridWidgetTest.moc"
