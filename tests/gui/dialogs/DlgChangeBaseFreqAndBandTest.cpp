// DlgChangeBaseFreqAndBand on the emulator: the unit's table read into the grid, a channel
// and a BAND changed by editing the grid, the table written back, and what is asked, shown
// and disabled on the way.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "DialogTestSupport.h"
#include "core/radio/BaseChannelController.h"
#include "core/registration/Registration.h"
#include "core/text/Cp932.h"
#include "gui/dialogs/DlgChangeBaseFreqAndBand.h"
#include "gui/grid/PropertyGridWidget.h"
#include "tests/core/registration/RegTestBlocks.h"

namespace vonnet::gui::test {

namespace {

using vonnet::test::Concat;
using vonnet::test::GroupBlock;
using vonnet::test::HeaderBlock;
using vonnet::test::RemoteBlock;
using vonnet::test::SerialOfType;

// Where the group blocks of Table() start: the header, group 0 and its remote block.
constexpr int kGroup0 = 12;
// Group 0 takes 32 bytes and its one remote block 48, so group 1 starts at 12 + 32 + 48 = 92.
constexpr int kGroup1 = kGroup0 + 32 + 48;
// Group 1 has no remote block, so group 2 follows 32 bytes later, at 124.
constexpr int kGroup2 = kGroup1 + 32;

// Three groups; byte 6 of the last holds more than its BAND (0x2B: BAND 3), which a write
// stores as the BAND alone.
Bytes Table(std::uint32_t baseSerial) {
    // The last two arguments of each GroupBlock are channel and BAND: 3 and 2, 10 and 0, 25 and
    // 0x2B. The offsets kGroup0 to kGroup2 depend on this order of blocks, so a block added or
    // moved here changes them too.
    return Concat({HeaderBlock(0xFB, 3, baseSerial), GroupBlock(0, 1, "A", 3, 2),
                   RemoteBlock(1, SerialOfType(92, 7)), GroupBlock(0, 0, ToCp932("東京"), 10, 0),
                   GroupBlock(0, 0, "G3", 25, 0x2B)});
}

// The offsets at which two areas differ.
QList<int> Differing(const Bytes& before, const Bytes& after) {
    // Compares as far as the shorter area goes; a difference in length does not appear in the
    // list, so the caller compares the sizes separately.
    QList<int> differing;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) {
            differing << static_cast<int>(i);
        }
    }
    return differing;
}

// Copies the bytes into a type that QCOMPARE can print when two areas differ.
QByteArray Area(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Which of the three buttons are enabled, as "read write close" with 1 or 0 each.
QString EnabledStates(const DlgChangeBaseFreqAndBand& dialog) {
    QString states;
    // The order of this list fixes the digits: "101" means that the write button alone is
    // disabled.
    for (const QPushButton* button :
         {dialog.readButton(), dialog.writeButton(), dialog.closeButton()}) {
        states += button->isEnabled() ? '1' : '0';
    }
    return states;
}

// The grid's list as the user sees it: one line per row, "label=value", sub-rows indented.
void ListRows(const QAbstractItemModel& model, const QModelIndex& parent, const QString& indent,
              QStringList& lines) {
    // Walks the model depth first, so each group's row is followed by its own sub-rows.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex label = model.index(row, 0, parent);
        QString line = indent + label.data().toString();
        // The value is asked for only where there is a second column, and an empty one adds no
        // "=". That is why a group's heading appears as its bare label.
        if (model.columnCount(parent) > 1) {
            const QString value = model.index(row, 1, parent).data().toString();
            if (!value.isEmpty()) {
                line += '=' + value;
            }
        }
        lines << line;
        // Sub-rows hang from the index in column 0, so that index is passed down as the parent,
        // with two more spaces of indent.
        ListRows(model, label, indent + "  ", lines);
    }
}

// Finds the grid's view by its type. It gives null if there is none, which Shown() turns into an
// empty list and Edit() into false.
QAbstractItemView* ViewOf(PropertyGridWidget& grid) {
    return grid.findChild<QAbstractItemView*>();
}

QStringList Shown(PropertyGridWidget& grid) {
    QStringList lines;
    if (QAbstractItemView* view = ViewOf(grid)) {
        // Starts at the view's root index, so that rows outside what the view displays are not
        // listed.
        ListRows(*view->model(), view->rootIndex(), QString(), lines);
    }
    return lines;
}

// The value cell of sub-row `label` of the group in top-level row `group`.
QModelIndex ValueCell(QAbstractItemView& view, int group, const QString& label) {
    // The same labels repeat under each group, so the group's row is picked first and the label
    // searched below it. Without a match the index is invalid, which Edit() reports as false.
    const QAbstractItemModel& model = *view.model();
    const QModelIndex groupIndex = model.index(group, 0, view.rootIndex());
    for (int row = 0; row < model.rowCount(groupIndex); ++row) {
        if (model.index(row, 0, groupIndex).data().toString() == label) {
            return model.index(row, 1, groupIndex);
        }
    }
    return {};
}

}  // namespace

class DlgChangeBaseFreqAndBandTest : public QObject {
    Q_OBJECT

  private slots:
    // The emulator and the prompter come first because the dialog's context is made from both. The
    // window must be exposed before a test clicks in it or types into the grid. If a check fails
    // here, Qt Test skips the test function.
    void init() {
        emulator_ = std::make_unique<vonnet::test::EmulatorLink>();
        QVERIFY2(emulator_->ok(), emulator_->error().c_str());
        prompter_ = std::make_unique<ScriptedPrompter>();
        dialog_ = std::make_unique<DlgChangeBaseFreqAndBand>(MakeContext(*prompter_, *emulator_));
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    }

    // The dialog goes first, since it was built on the prompter and the emulator.
    void cleanup() {
        dialog_.reset();
        prompter_.reset();
        emulator_.reset();
    }

    void texts() {
        QCOMPARE(dialog_->windowTitle(), QString("親機の周波数チャンネルとBANDを変更する"));
        QCOMPARE(dialog_->readButton()->text(), QString("読み込み"));
        QCOMPARE(dialog_->writeButton()->text(), QString("書き込み"));
        QCOMPARE(dialog_->closeButton()->text(), QString("閉じる"));
        QCOMPARE(dialog_->font().family(), QString("Meiryo UI"));
        QCOMPARE(dialog_->grid()->parentWidget(), dialog_.get());
        QVERIFY(dialog_->grid()->isVisible());
        // Nothing is read on opening: the grid stays empty until the read button is used.
        QVERIFY(Shown(*dialog_->grid()).isEmpty());
        QCOMPARE(EnabledStates(*dialog_), QString("111"));
    }

    // No unit is plugged in and no WaitCanceller is set, so the write has to give up before it
    // asks or starts waiting for a unit.
    void writeBeforeAnyReadDoesNothing() {
        QTest::mouseClick(dialog_->writeButton(), Qt::LeftButton);
        QVERIFY(prompter_->boxes.empty());
        QCOMPARE(EnabledStates(*dialog_), QString("111"));
    }

    void readShowsOneGroupRowPerGroup() {
        const std::uint32_t serial = PlugWithTable();
        QTest::mouseClick(dialog_->readButton(), Qt::LeftButton);

        QVERIFY(prompter_->boxes.empty());
        // Group 0's remote block gets no row of its own, and the stored 0x2B of the last group is
        // shown as BAND 3.
        QCOMPARE(Shown(*dialog_->grid()),
                 (QStringList{"グループ名(A)", "  周波数チャンネル=3", "  BAND=2",
                              "グループ名(東京)", "  周波数チャンネル=10", "  BAND=0",
                              "グループ名(G3)", "  周波数チャンネル=25", "  BAND=3"}));
        QCOMPARE(EnabledStates(*dialog_), QString("111"));
        QCOMPARE(emulator_->Exchanges(serial, "WSETF"), 1);  // the filling only
    }

    void editedRowsAreWrittenAndSuccessShown() {
        const std::uint32_t serial = PlugWithTable();
        // Taken before any edit, as the base for the byte by byte comparison after the write.
        const Bytes before = emulator_->ReadArea(serial);
        dialog_->OnRead();
        QSignalSpy changed(dialog_->grid(), &PropertyGridWidget::RowChanged);
        // One channel and one BAND are changed, in different groups, so that a value written to
        // the wrong group or the wrong byte shows up in the comparison.
        QVERIFY(Edit(1, "周波数チャンネル", "20"));
        QVERIFY(Edit(0, "BAND", "6"));
        QCOMPARE(changed.count(), 2);
        // Each property carries its own modified mark, and rows() has the same order as the groups
        // in the grid.
        QVERIFY(dialog_->controller().rows()[1].channel->modified());
        QVERIFY(dialog_->controller().rows()[0].band->modified());

        prompter_->answers = {kIdYes};
        QStringList statesAtBoxes;
        QStringList shownAtSuccess;
        // Called for each box while it is up: first for the question, then for the success
        // message. The states gathered here show that the buttons stay disabled through both.
        prompter_->onBox = [&](const ShownBox& box) {
            statesAtBoxes << EnabledStates(*dialog_);
            if (box.text == "成功") {
                // The box's own event loop paints the grid: it must show the rebuilt rows.
                shownAtSuccess = Shown(*dialog_->grid());
                dialog_->grid()->grab();
                // Nor does the dialog close under the box while "閉じる" is disabled.
                dialog_->reject();
                QVERIFY(dialog_->isVisible());
            }
        };
        QTest::mouseClick(dialog_->writeButton(), Qt::LeftButton);

        QCOMPARE(Boxes(*prompter_), (QStringList{"書き込みを行います。\nよろしいですか？|Vonnet|36",
                                                 "成功|Vonnet|0"}));
        QCOMPARE(statesAtBoxes, (QStringList{"000", "000"}));
        QCOMPARE(EnabledStates(*dialog_), QString("111"));
        // Against what was read, group 0 has BAND 6 instead of 2 and group 1 has channel 20
        // instead of 10.
        const QStringList written{"グループ名(A)",    "  周波数チャンネル=3",  "  BAND=6",
                                  "グループ名(東京)", "  周波数チャンネル=20", "  BAND=0",
                                  "グループ名(G3)",   "  周波数チャンネル=25", "  BAND=3"};
        QCOMPARE(shownAtSuccess, written);
        QCOMPARE(Shown(*dialog_->grid()), written);
        // A write that succeeds clears the marks, so pressing the button again would have nothing
        // to write.
        QVERIFY(!dialog_->controller().AnyRowModified());

        const Bytes after = emulator_->ReadArea(serial);
        // Checked first because Differing() ignores bytes beyond the shorter area.
        QCOMPARE(after.size(), before.size());
        // In a group block byte 5 is the channel and byte 6 the BAND, so the edits land at 92 + 5
        // = 97 and 12 + 6 = 18. The third offset, 124 + 6 = 130, was not edited: its 0x2B is
        // stored back as the BAND alone, 3.
        QCOMPARE(Differing(before, after), (QList<int>{kGroup0 + 6, kGroup1 + 5, kGroup2 + 6}));
        QCOMPARE(int{after[std::size_t{kGroup0 + 6}]}, 6);
        QCOMPARE(int{after[std::size_t{kGroup1 + 5}]}, 20);
        QCOMPARE(int{after[std::size_t{kGroup2 + 6}]}, 3);
        // Parses the written area again to show that it is still a readable table that carries the
        // unit's own serial.
        RegInfoHeader table;
        ParseRegistration(after, table);
        QCOMPARE(GetBaseSerial(table), serial);
    }

    // Values above the range are pulled to its upper end and not refused: channel 30 becomes 25
    // and BAND 9 becomes 7.
    void typedChannelIsClampedToItsRange() {
        PlugWithTable();
        dialog_->OnRead();
        QVERIFY(Edit(1, "周波数チャンネル", "30"));
        QVERIFY(Edit(1, "BAND", "9"));
        QCOMPARE(dialog_->controller().rows()[1].channel->IntValue(), 25);
        QCOMPARE(dialog_->controller().rows()[1].band->IntValue(), 7);
    }

    void writeWithNothingModifiedAsksNothing() {
        const std::uint32_t serial = PlugWithTable();
        dialog_->OnRead();
        // Typed back as it was: the row is not modified.
        QVERIFY(Edit(2, "BAND", "3"));
        QTest::mouseClick(dialog_->writeButton(), Qt::LeftButton);
        QVERIFY(prompter_->boxes.empty());
        // The one exchange is the filling done by PlugWithTable(), so the write sent nothing.
        QCOMPARE(emulator_->Exchanges(serial, "WSETF"), 1);
    }

    // The question comes before anything is sent: after a No the WSETF count is still the 1 from
    // the filling, and the area is unchanged.
    void declinedQuestionWritesNothing() {
        const std::uint32_t serial = PlugWithTable();
        const Bytes before = emulator_->ReadArea(serial);
        dialog_->OnRead();
        QVERIFY(Edit(0, "周波数チャンネル", "11"));
        prompter_->answers = {kIdNo};
        QTest::mouseClick(dialog_->writeButton(), Qt::LeftButton);

        QCOMPARE(Boxes(*prompter_),
                 QStringList{"書き込みを行います。\nよろしいですか？|Vonnet|36"});
        QCOMPARE(emulator_->Exchanges(serial, "WSETF"), 1);
        QCOMPARE(Area(emulator_->ReadArea(serial)), Area(before));
        // The change is kept for another try.
        QVERIFY(dialog_->controller().rows()[0].channel->modified());
        QVERIFY(Shown(*dialog_->grid()).contains("  周波数チャンネル=11"));
        QCOMPARE(EnabledStates(*dialog_), QString("111"));
    }

    void failedReadIsShownAndEachButtonGetsItsStateBack() {
        const std::uint32_t serial = PlugWithTable();
        // Makes the unit answer RSETF with an error status; the values 5 and 1 come out as 50001
        // in the message.
        QVERIFY2(emulator_->Fault(serial, {"status", "RSETF", "5", "1"}),
                 emulator_->error().c_str());
        // A button disabled before the handler stays so after it.
        dialog_->writeButton()->setEnabled(false);
        QStringList statesAtBoxes;
        prompter_->onBox = [&](const ShownBox&) { statesAtBoxes << EnabledStates(*dialog_); };

        QTest::mouseClick(dialog_->readButton(), Qt::LeftButton);

        QCOMPARE(Boxes(*prompter_), QStringList{"失敗\n( RSETF = 50001 )|Vonnet|48"});
        QCOMPARE(statesAtBoxes, QStringList{"000"});
        // The handler puts back the state each button had before it ran. Enabling all three
        // instead would give "111" here.
        QCOMPARE(EnabledStates(*dialog_), QString("101"));
        QVERIFY(Shown(*dialog_->grid()).isEmpty());
    }

    void cancelledWaitReadsNothing() {
        // Nothing connected: the wait window shows over the busy dialog and is cancelled.
        QString statesInWait;
        // Must exist before the click, which does not return until the wait has ended. The
        // canceller's timer fires in the event loop that runs meanwhile.
        WaitCanceller canceller(15000);
        canceller.onShown = [&] { statesInWait = EnabledStates(*dialog_); };

        QTest::mouseClick(dialog_->readButton(), Qt::LeftButton);

        QVERIFY(canceller.shown());
        QVERIFY2(!canceller.forced(), "Cancel did not end the wait");
        QVERIFY(canceller.title().empty());
        QCOMPARE(statesInWait, QString("000"));
        // A cancelled read ends without a message, unlike a cancelled wait during a write, which
        // the next test covers.
        QVERIFY(prompter_->boxes.empty());
        QVERIFY(Shown(*dialog_->grid()).isEmpty());
        QCOMPARE(EnabledStates(*dialog_), QString("111"));
    }

    // The row is already modified when the unit goes away, so the question is still asked and the
    // wait for a unit comes after the Yes.
    void cancelledWaitAtWriteIsAnotherUnit() {
        const std::uint32_t serial = PlugWithTable();
        dialog_->OnRead();
        QVERIFY(Edit(2, "周波数チャンネル", "4"));
        QVERIFY(emulator_->Unplug(serial));
        prompter_->answers = {kIdYes};
        WaitCanceller canceller(15000);

        QTest::mouseClick(dialog_->writeButton(), Qt::LeftButton);

        QVERIFY(canceller.shown());
        QVERIFY2(!canceller.forced(), "Cancel did not end the wait");
        // QString::number() gives lower case hex without leading zeros, while the message shows
        // eight upper case digits. The second serial in the message is all zeros because no unit
        // was found for the write.
        const QString readSerial = QString::number(serial, 16).rightJustified(8, '0').toUpper();
        QCOMPARE(Boxes(*prompter_), (QStringList{"書き込みを行います。\nよろしいですか？|Vonnet|36",
                                                 "機器が違います。\n読み込み時(" + readSerial +
                                                     ")\n書き込み時(00000000)|Vonnet|48"}));
        // The edit outlives the failed write, so the user can plug the unit in and try again.
        QVERIFY(dialog_->controller().rows()[2].channel->modified());
        QCOMPARE(EnabledStates(*dialog_), QString("111"));
    }

    void closeButtonClosesTheDialog() {
        QTest::mouseClick(dialog_->closeButton(), Qt::LeftButton);
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(dialog_->result(), int{QDialog::Rejected});
    }

  private:
    // Gives 0 when no unit could be plugged in. It warns instead of using QVERIFY, because that
    // macro returns without a value and cannot stand in a function that returns one.
    std::uint32_t PlugWithTable() {
        const std::uint32_t serial = emulator_->Plug(emu::Model::LX900NW);
        if (serial == 0) {
            qWarning("plug: %s", emulator_->error().c_str());
            return 0;
        }
        // This filling is the one WSETF exchange that the tests count; a test that expects 1
        // expects that the dialog wrote nothing.
        if (!emulator_->FillArea(serial, Table(serial), false)) {
            qWarning("the unit's area could not be filled");
        }
        return serial;
    }

    // Types text into the value of a group's sub-row through the grid's edit box and
    // commits it with Enter; false when no edit box opened.
    bool Edit(int group, const QString& label, const QString& text) {
        QAbstractItemView* view = ViewOf(*dialog_->grid());
        if (view == nullptr) {
            return false;
        }
        const QModelIndex cell = ValueCell(*view, group, label);
        if (!cell.isValid()) {
            return false;
        }
        // The view needs the focus first, since the edit box is then found as the widget that has
        // it.
        view->setFocus();
        view->setCurrentIndex(cell);
        view->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // Makes sure that the focused line edit belongs to the grid, so that no keys go to some
        // other box.
        if (editor == nullptr || !view->isAncestorOf(editor)) {
            return false;
        }
        // Selects the old value so that the typed text replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter closes the edit box and moves the focus away. If the box still has it, the value
        // was not committed and the result is false.
        return QApplication::focusWidget() != editor;
    }

    // Members are destroyed in reverse order, so the dialog goes before the prompter and the
    // emulator even if cleanup() did not run.
    std::unique_ptr<vonnet::test::EmulatorLink> emulator_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<DlgChangeBaseFreqAndBand> dialog_;
};

}  // namespace vonnet::gui::test

QTEST_MAIN(vonnet::gui::test::DlgChangeBaseFreqAndBandTest)
#include "DlgChangeBaseFreqAndBandTest.moc"
