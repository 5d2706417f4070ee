// CopyLogDialog over a log written by AppendCopyLog where XDG_STATE_HOME points: the writes
// newest first in a read-only list of the command line's columns, what it cannot show under
// the list, and the main window's menu opening it modal.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/CopyLog.h"
#include "core/app/ProgramEnvironment.h"
#include "core/protocol/Clock.h"
#include "gui/app/GuiStartup.h"
#include "gui/common/QtText.h"
#include "gui/dialogs/CopyLogDialog.h"
#include "tests/gui/app/AppTestSupport.h"
#include "tests/support/TempDir.h"

namespace vonnet::gui::test {

namespace {

using namespace std::chrono;

// Builds one log entry that starts and ends at the same moment, 10:00:00 on the given January day.
// The history part is filled for Copy alone, so records of the other kinds reach the list with an
// empty file column.
CopyRecord Record(RecordKind kind, std::uint32_t serial, int day, RecordOutcome outcome) {
    CopyRecord record;
    record.kind = kind;
    record.program = RecordProgram::Window;
    if (kind == RecordKind::Copy) {
        record.history = RecordedHistory{"/home/u/履歴/倉庫.dat", "", "LX-900AW", 0x50A03A7C};
    }
    record.unit = RecordedUnit{serial, "LX-900AW"};
    // The time is built from sys_days, so it is UTC: day 4 becomes 2027-01-04 10:00:00. It matches
    // the text in the list because zone_ sets TZ to UTC.
    record.start = RecordTime{sys_days{2027y / January / day} + hours{10}};
    record.end = record.start;
    record.outcome = outcome;
    return record;
}

QStringList RowTexts(const QTableWidget& table, int row) {
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem* item = table.item(row, column);
        texts << (item != nullptr ? item->text() : QStringLiteral("<none>"));
    }
    return texts;
}

// Needs a header item in each column, because the pointer is used without a null test.
QStringList HeaderTexts(const QTableWidget& table) {
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        texts << table.horizontalHeaderItem(column)->text();
    }
    return texts;
}

}  // namespace

class CopyLogDialogTest : public QObject {
    Q_OBJECT

  private:
    // Optional, so that init() can give each test a directory of its own and cleanup() decides
    // when it goes.
    std::optional<vonnet::test::TempDir> state_;
    std::optional<vonnet::test::ScopedEnv> stateHome_;
    // Held for the life of the test object, not per test: the expected start times are written in
    // UTC.
    vonnet::test::ScopedEnv zone_{"TZ", "UTC"};

    // The log's path as a program that starts now finds it.
    static std::string LogPath() { return CopyLogPath(ReadProgramEnvironment()); }

    // std::nullopt means the append went well. A failing QCOMPARE returns from this helper alone;
    // the test is marked as failed, but its remaining lines still run.
    static void Append(const CopyRecord& record) {
        QCOMPARE(AppendCopyLog(LogPath(), record), std::nullopt);
    }

  private slots:
    // The directory has to exist first, because the variable is set to its path.
    void init() {
        state_.emplace();
        stateHome_.emplace("XDG_STATE_HOME", state_->path().string());
    }
    // The reverse of init(): the variable is let go while the directory it names is still there.
    void cleanup() {
        stateHome_.reset();
        state_.reset();
    }

    // The records are appended for days 4, 5 and 6, so the rows must come out as 6, 5, 4.
    void listsTheLogNewestFirst() {
        // Pins where the log lies below XDG_STATE_HOME. The symlink test builds its "vonnet"
        // folder by hand and relies on this layout.
        QCOMPARE(LogPath(), state_->File("vonnet/log.jsonl"));
        Append(Record(RecordKind::Copy, 0x50A00001, 4, RecordOutcome::Verified));
        CopyRecord failed = Record(RecordKind::BaseChannel, 0x50A00002, 5, RecordOutcome::Failed);
        // Of these three values the row shows just the code, 1028, in the last column.
        failed.failure = RecordedFailure{"WSETF", 1028, "受信タイムアウト"};
        Append(failed);
        CopyRecord cancelled = Record(RecordKind::Copy, 0x50A00003, 6, RecordOutcome::Cancelled);
        // The reason is what puts the bracketed words after "中止" in the result column.
        cancelled.reason = RecordReason::Declined;
        Append(cancelled);

        CopyLogDialog dialog(LogPath());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("書き込みの記録"));
        QVERIFY(dialog.isModal());
        const QTableWidget& table = *dialog.table();
        QCOMPARE(HeaderTexts(table),
                 (QStringList{"開始", "種類", "親機", "設定履歴ファイル", "結果", "失敗コード"}));
        QCOMPARE(table.rowCount(), 3);
        // The unit's serial is shown as eight hex digits before its name, and the history file's
        // path is cut down to the file name.
        QCOMPARE(RowTexts(table, 0),
                 (QStringList{"2027-01-06 10:00:00", "設定の書き込み", "50A00003 LX-900AW",
                              "倉庫.dat", "中止（書き込みを取りやめ）", ""}));
        QCOMPARE(RowTexts(table, 1), (QStringList{"2027-01-05 10:00:00", "親機の周波数チャンネル",
                                                  "50A00002 LX-900AW", "", "失敗", "1028"}));
        QCOMPARE(RowTexts(table, 2),
                 (QStringList{"2027-01-04 10:00:00", "設定の書き込み", "50A00001 LX-900AW",
                              "倉庫.dat", "照合済み", ""}));
        QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
        // isHidden() is asked because this dialog is never shown: isVisible() would be false for
        // the label whether or not the dialog had hidden it.
        QVERIFY(dialog.noteLabel()->isHidden());
        QCOMPARE(dialog.closeButton()->text(), QStringLiteral("閉じる"));
    }

    // The bad lines stand between two good records, so reading has to go on past them. "garbage"
    // is no JSON at all, while "[1]" is valid JSON but no object; both are counted, which gives
    // the 2 in the note.
    void countsTheUnreadableLinesUnderTheList() {
        Append(Record(RecordKind::Copy, 0x50A00001, 4, RecordOutcome::Written));
        { std::ofstream(LogPath(), std::ios::app) << "garbage\n[1]\n"; }
        // The temporary stream above is closed at the end of its statement, so its two lines are
        // in the file before this record is added.
        Append(Record(RecordKind::RemoteChannel, 0x50A00002, 5, RecordOutcome::Written));
        CopyLogDialog dialog(LogPath());
        QCOMPARE(dialog.table()->rowCount(), 2);
        QCOMPARE(dialog.table()->item(0, 1)->text(), QStringLiteral("子機の周波数チャンネル"));
        QVERIFY(!dialog.noteLabel()->isHidden());
        QCOMPARE(dialog.noteLabel()->text(),
                 QStringLiteral("読めない行が 2 行あり、読み飛ばしました。"));
    }

    void saysSoWhenThereIsNothingToList() {
        {
            // Nothing has been appended in this test, so there is no log file yet. That gives an
            // empty list and a note.
            CopyLogDialog missing(LogPath());
            QCOMPARE(missing.table()->rowCount(), 0);
            QVERIFY(!missing.noteLabel()->isHidden());
            QCOMPARE(missing.noteLabel()->text(),
                     QStringLiteral("書き込みの記録はまだありません。"));
        }
        // No append has made the folder here, and the link below needs it to exist.
        const std::filesystem::path folder = state_->path() / "vonnet";
        std::filesystem::create_directory(folder);
        // The link's target exists and holds a line of valid JSON, so the note must come from the
        // link itself and not from a missing file.
        const std::string elsewhere = state_->Write("elsewhere.jsonl", "{}\n");
        std::filesystem::create_symlink(elsewhere, LogPath());
        CopyLogDialog link(LogPath());
        QCOMPARE(link.table()->rowCount(), 0);
        QCOMPARE(link.noteLabel()->text(),
                 ToQt("書き込みの記録 " + LogPath() + " はシンボリックリンクです。"));
    }

    void theMainWindowsMenuOpensItModal() {
        Append(Record(RecordKind::Copy, 0x50A00001, 4, RecordOutcome::Verified));
        ScriptedPrompter prompter;
        UnpluggedCommLibrary library;
        const GuiContext context{prompter, library, SystemClock(), "", "Vonnet", LogPath()};
        CVonnetDlg window(context);
        window.show();
        // Starts at a count no table can have, so a callback that never ran cannot pass for a
        // result.
        int rows = -1;
        bool modalOverWindow = false;
        // The callback runs while trigger() below is still waiting on the modal dialog, so the
        // watcher must be in place first. It keeps what it sees in locals for checking afterwards,
        // and its click on the close button lets trigger() return.
        ModalWatcher<CopyLogDialog> watch([&](CopyLogDialog& dialog) {
            rows = dialog.table()->rowCount();
            modalOverWindow = dialog.isModal() && dialog.parentWidget() == &window;
            dialog.closeButton()->click();
        });
        window.copyLogAction()->trigger();
        QVERIFY(watch.shown());
        QVERIFY(!watch.forced());
        QCOMPARE(watch.title(), QStringLiteral("書き込みの記録"));
        QCOMPARE(rows, 1);
        QVERIFY(modalOverWindow);
        // Opening the log must not raise a message box on the way.
        QVERIFY(prompter.boxes.empty());
    }
};

}  // namespace vonnet::gui::test

QTEST_MAIN(vonnet::gui::test::CopyLogDialogTest)
#include "CopyLogDialogTest.moc"
