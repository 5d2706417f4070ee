// SeriesDialog driving real series copies into emulated units, the technician at the bench
// played by the test on the window's notices: the table's rows and their states as they
// change, the totals, the copy log, the saved report, the questions, Stop and the window's
// close between units and while a unit is written.
#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/CopyLog.h"
#include "core/app/CopySeries.h"
#include "core/app/HistoryLoading.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/Serial.h"
#include "core/protocol/Clock.h"
#include "gui/common/QtText.h"
#include "gui/dialogs/SeriesDialog.h"
#include "tests/emulator/EmulatorLink.h"
#include "tests/gui/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"

namespace vonnet::gui::test {

namespace {

// Each test opens the dialog over a history file, plugs in an emulated unit, queues the operator's
// answers and presses Start. The wait for the series' end then spins the event loop, and inside it
// the bench steps and the journal's callbacks act on the emulator and the window at exact moments
// of the run. Answers, bench steps and journal must therefore be in place before Start is pressed.
// Afterwards the table, the summary, the recorded boxes, the copy log and the saved report are
// compared with what was played.
constexpr int kSeriesDeadlineMs = 60000;
constexpr int kStateColumn = static_cast<int>(SeriesColumn::State);

std::string SamplePath() {
    return std::string(VONNET_SAMPLES_DIR) + "/LX-900AW.dat";
}

// Binary mode keeps line ends and bytes as they are on disk, which the line split of the CSV and
// the comparison of the history's bytes depend on. A file that can't be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Goes through the program's own FormatSerial, so expected cells and CSV lines follow the format
// of a serial without spelling it out here.
QString Serial(std::uint32_t serial) {
    return ToQt(FormatSerial(serial));
}

// A row's cells but the seconds, which only have to be a number of tenths.
QStringList RowTexts(const QTableWidget& table, int row) {
    QStringList texts;
    // The loop ends before the seconds column, so it gives the serial, model, state and failed
    // command, in that order. A column added before the seconds would lengthen the list and break
    // the row comparisons below.
    for (int column = 0; column < static_cast<int>(SeriesColumn::Seconds); ++column) {
        const QTableWidgetItem* item = table.item(row, column);
        texts << (item != nullptr ? item->text() : QStringLiteral("<none>"));
    }
    return texts;
}

QString SecondsOf(const QTableWidget& table, int row) {
    const QTableWidgetItem* item = table.item(row, static_cast<int>(SeriesColumn::Seconds));
    return item != nullptr ? item->text() : QStringLiteral("<none>");
}

// Fills the command into the same string resource that the window's state text comes from, so a
// match depends on the command and not on the wording of the sentence.
QString Writing(const char* command) {
    return ToQt(FormatText(LoadResString(ids::kSeriesStateWriting), {std::string_view(command)}));
}

// Every text the state column of a row has shown, each change once.
class StateJournal {
  public:
    // The connections belong to the table and not to the journal, yet the handlers use the
    // journal. The journal therefore has to stay alive as long as the table can still change; the
    // tests keep it in a local that outlasts the series.
    explicit StateJournal(QTableWidget& table) {
        QObject::connect(table.model(), &QAbstractItemModel::dataChanged, &table,
                         [this, &table](const QModelIndex& from, const QModelIndex& to) {
                             // One dataChanged can cover a block of cells. Each row of the block
                             // is looked at, and only if the block's columns include the state
                             // column, so a change to the serial or the seconds alone adds
                             // nothing.
                             for (int row = from.row(); row <= to.row(); ++row) {
                                 if (from.column() <= kStateColumn && kStateColumn <= to.column()) {
                                     Note(table, row);
                                 }
                             }
                         });
        // A row inserted with its items in place might bring no later dataChanged, so new rows are
        // looked at here too.
        QObject::connect(table.model(), &QAbstractItemModel::rowsInserted, &table,
                         [this, &table](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row) {
                                 Note(table, row);
                             }
                         });
    }
    // Keyed by the table's row number, which holds as long as rows are appended and not removed or
    // sorted.
    std::map<int, QStringList> states;
    // Called from within the table's own change signal, after the text was recorded. A handler can
    // thus press buttons at the very moment a state appears, before the series' next change
    // reaches the table. It may be left empty.
    std::function<void(int row, const QString& state)> onChange;

  private:
    void Note(const QTableWidget& table, int row) {
        const QTableWidgetItem* item = table.item(row, kStateColumn);
        // QTableWidget announces a new row before it has items. The first text then arrives with
        // the dataChanged that setting the item sends.
        if (item == nullptr) {
            return;
        }
        QStringList& seen = states[row];
        // Compared with the last text only: a repeated signal for the same text, such as one for a
        // changed tooltip, is dropped, while a state that comes back after another one is noted
        // again.
        if (seen.isEmpty() || seen.back() != item->text()) {
            seen << item->text();
            if (onChange) {
                onChange(row, item->text());
            }
        }
    }
};

}  // namespace

class SeriesDialogTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<vonnet::test::EmulatorLink> emulator_;
    std::unique_ptr<vonnet::test::TempDir> folder_;
    // The dialog asks its questions through this object. Tests queue answers and file names in it
    // before an action and read the recorded boxes and save requests after it.
    ScriptedPrompter prompter_;
    SettingsHistory history_;
    // Kept beside the loaded history because the expected question text and the log records both
    // name the path.
    std::string historyPath_;
    std::unique_ptr<GuiContext> context_;
    std::unique_ptr<SeriesDialog> window_;
    // Steps not yet played, the next one in front. They capture locals of the running test by
    // reference, so init empties the queue before the next test.
    std::deque<std::function<void()>> bench_;

    // Valid from OpenWindow until the window is reset; Table() has the same condition.
    SeriesDialog& Window() { return *window_; }
    QTableWidget& Table() { return *Window().table(); }
    // Inside the test's own temporary folder, so a test starts without a log and can check that
    // none was created.
    std::string LogPath() const { return folder_->File("log.jsonl"); }

    // Returns the serial of the plugged unit, or 0 with the emulator's reason printed. Passing a
    // serial brings back a unit that was on the bench before, which is how a repeated unit is
    // played.
    std::uint32_t Plug(emu::Model model = emu::Model::LX900AW,
                       std::optional<std::uint32_t> serial = std::nullopt) {
        const std::uint32_t plugged = emulator_->Plug(model, {}, serial);
        if (plugged == 0) {
            qWarning("plug: %s", emulator_->error().c_str());
        }
        return plugged;
    }
    void Unplug(std::uint32_t serial) {
        if (!emulator_->Unplug(serial)) {
            qWarning("unplug: %s", emulator_->error().c_str());
        }
    }

    // Has to come before PlayBench, RunSeries or a journal, which all use the window. The history
    // is loaded first because the dialog is built on it.
    void OpenWindow(const std::string& historyPath) {
        historyPath_ = historyPath;
        const auto failure = LoadHistoryForUser(history_, historyPath_);
        QVERIFY2(!failure, failure ? failure->c_str() : "");
        window_ = std::make_unique<SeriesDialog>(*context_, history_, historyPath_);
        Window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    }

    // After each notice but the wait's (unplug this unit, a unit skipped), the next step of
    // the bench.
    void PlayBench(std::deque<std::function<void()>> steps) {
        bench_ = std::move(steps);
        const std::string waiting = LoadResString(ids::kSeriesWaiting);
        // The waiting notice contains a number that varies, so the text is cut at its "%d" and
        // notices are recognised by what stands before it. Without this, a waiting notice would
        // use up a bench step too early.
        const QString waitingStart = ToQt(waiting.substr(0, waiting.find("%d")));
        // Connected once per window: a second call would add a second handler, and one notice
        // would then play two steps.
        connect(window_.get(), &SeriesDialog::noticeShown, this,
                [this, waitingStart](const QString& text) {
                    if (!text.startsWith(waitingStart) && !bench_.empty()) {
                        // The step is taken out of the queue before it runs. A step may press Stop
                        // or close the window and so cause another notice while it is still
                        // running, and that notice must find the following step, not this one
                        // again.
                        auto step = std::move(bench_.front());
                        bench_.pop_front();
                        step();
                    }
                });
    }

    // Start pressed with the count, and the series' end waited for.
    bool RunSeries(int count) {
        // The spy is set up before Start is pressed, so an end that comes quickly is not missed.
        QSignalSpy ended(window_.get(), &SeriesDialog::seriesEnded);
        // A count of 0 is the box's "no limit" value; such a series ends only when something stops
        // it.
        Window().countBox()->setValue(count);
        Window().startButton()->click();
        // Even a series the operator goes on to decline counts as running here and reports its end
        // through seriesEnded, so false means that Start did nothing.
        if (!Window().running()) {
            return false;
        }
        // The event loop runs inside this wait, and with it the bench steps. False after the
        // deadline means the series hung or its end was never announced.
        return QTest::qWaitFor([&] { return ended.count() == 1; }, kSeriesDeadlineMs);
    }

  private slots:
    void init() {
        emulator_ = std::make_unique<vonnet::test::EmulatorLink>();
        QVERIFY2(emulator_->ok(), emulator_->error().c_str());
        folder_ = std::make_unique<vonnet::test::TempDir>();
        // A new prompter has no answers left over and no recorded boxes, so box indices in a test
        // count from 0.
        prompter_ = ScriptedPrompter();
        bench_.clear();
        // Built after the emulator, whose library it takes, and after the folder, which LogPath()
        // needs.
        context_ = std::make_unique<GuiContext>(
            GuiContext{prompter_, emulator_->library(), SystemClock(), {}, "Vonnet", LogPath()});
    }
    void cleanup() {
        // Torn down from user to used: the window before the context it works with, the context
        // before the emulator whose library it holds, and the folder with the log last.
        window_.reset();
        context_.reset();
        emulator_.reset();
        folder_.reset();
    }

    void benchSeriesFillsTheTableTheTotalsAndTheLog() {
        OpenWindow(SamplePath());
        StateJournal journal(Table());
        const std::uint32_t first = Plug();
        QVERIFY(first != 0);
        std::uint32_t failing = 0;
        std::uint32_t last = 0;
        PlayBench({
            [&] {
                // Played when the first unit is done. The fault on WNETP must reappear in the
                // failure box, the row's failed command, the journal and the report.
                Unplug(first);
                failing = Plug();
                QVERIFY(emulator_->Fault(failing, {"status", "WNETP", "2", "5"}));
            },
            // The first unit comes back: skipped.
            [&] {
                // The first unit was already written in this series, so its return must be
                // recognised by its serial and not written a second time.
                Unplug(failing);
                Plug(emu::Model::LX900AW, first);
            },
            [&] {
                Unplug(first);
                last = Plug();
            },
        });
        // One answer serves two boxes: the question before the series takes it, and the failing
        // unit's box only informs.
        prompter_.answers = {kIdYes};
        // The count is 2 but four rows result: verified, failed, skipped, verified. The failed and
        // the skipped unit don't use up the count, so the series goes on to the last unit before
        // it reports CountReached.
        QVERIFY(RunSeries(2));

        // The one question, and the failing unit's message as the copy shows it.
        QCOMPARE(prompter_.boxes.size(), std::size_t{2});
        // The expected text comes from the same function with the count 2, so this checks that the
        // window passed on the right history, path and count.
        QCOMPARE(ToQt(prompter_.boxes[0].text),
                 ToQt(SeriesQuestionText(history_, historyPath_, std::size_t{2})));
        QCOMPARE(prompter_.boxes[0].caption, std::string("連続書き込み"));
        QCOMPARE(prompter_.boxes[0].style, kConfirmStyle);
        const QString failure = ToQt(prompter_.boxes[1].text);
        QVERIFY2(failure.startsWith(QStringLiteral("通信エラー\n( WNETP = 20005 )")),
                 qPrintable(failure));
        QCOMPARE(prompter_.boxes[1].caption, std::string("Vonnet"));
        QCOMPARE(prompter_.boxes[1].style, 48u);

        QCOMPARE(Table().rowCount(), 4);
        const QString aw = QStringLiteral("LX-900AW");
        QCOMPARE(RowTexts(Table(), 0), (QStringList{Serial(first), aw, "照合済み", ""}));
        QCOMPARE(RowTexts(Table(), 1), (QStringList{Serial(failing), aw, "失敗", "WNETP"}));
        QCOMPARE(RowTexts(Table(), 2), (QStringList{Serial(first), aw, "飛ばした", ""}));
        QCOMPARE(RowTexts(Table(), 3), (QStringList{Serial(last), aw, "照合済み", ""}));
        // Digits, a point and exactly one digit: "12.3" matches, "12.34" and ".5" don't. Row 2 is
        // left out of the loop because a skipped unit has no time to show.
        const QRegularExpression tenths(QStringLiteral("^\\d+\\.\\d$"));
        for (const int row : {0, 1, 3}) {
            QVERIFY2(tenths.match(SecondsOf(Table(), row)).hasMatch(),
                     qPrintable(SecondsOf(Table(), row)));
        }
        QCOMPARE(SecondsOf(Table(), 2), QString());
        // The cell has room for one word, so the full message stays readable in its tooltip.
        QCOMPARE(Table().item(1, kStateColumn)->toolTip(), failure);

        // Each unit was shown found, then with the commands being written, then its end.
        const QStringList& verified = journal.states[0];
        QVERIFY2(verified.size() > 3, qPrintable(verified.join('|')));
        QCOMPARE(verified.front(), QStringLiteral("待機中"));
        // Checked with contains, so that other commands may be shown between these three without
        // breaking the test.
        QVERIFY2(verified.contains(Writing("WUINF")), qPrintable(verified.join('|')));
        QVERIFY2(verified.contains(Writing("WSETF")), qPrintable(verified.join('|')));
        QVERIFY2(verified.contains(Writing("RSETF")), qPrintable(verified.join('|')));
        QCOMPARE(verified.back(), QStringLiteral("照合済み"));
        QCOMPARE(journal.states[1].back(), QStringLiteral("失敗"));
        QVERIFY2(journal.states[1].contains(Writing("WNETP")),
                 qPrintable(journal.states[1].join('|')));
        // A skipped unit gets its row with the final word already in it and never shows as
        // waiting.
        QCOMPARE(journal.states[2], QStringList{"飛ばした"});

        QCOMPARE(Window().totalsLabel()->text(),
                 QStringLiteral("照合済み 2 台、不一致 0 台、失敗 1 台、飛ばした 1 台"));
        QCOMPARE(Window().statusLabel()->text(), QStringLiteral("連続書き込みを終えました。"));
        QCOMPARE(Window().startButton()->text(), QStringLiteral("開始"));
        QVERIFY(Window().startButton()->isEnabled());
        QVERIFY(Window().countBox()->isEnabled());
        QVERIFY(Window().saveButton()->isEnabled());
        QVERIFY(Window().summary().has_value());
        QCOMPARE(Window().summary()->end, SeriesEnd::CountReached);

        // The log: one record per unit written or failed, from the window; none for the skip.
        std::vector<LoggedCopy> logged;
        ReadCopyLog(LogPath(), [&](LoggedCopy&& copy) { logged.push_back(std::move(copy)); });
        // Three records for four rows. They come in the order in which the units were handled,
        // which the loop below relies on.
        QCOMPARE(logged.size(), std::size_t{3});
        const std::vector<std::pair<std::uint32_t, std::string>> expected = {
            {first, "verified"}, {failing, "failed"}, {last, "verified"}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(logged[i].unitSerial, std::optional<std::uint32_t>(expected[i].first));
            QCOMPARE(logged[i].outcome, expected[i].second);
            QCOMPARE(logged[i].historyPath, historyPath_);
            QVERIFY2(logged[i].line.find("\"program\":\"vonnet\"") != std::string::npos,
                     logged[i].line.c_str());
        }

        // The report as CSV, through the save dialog.
        const std::string report = folder_->File("report.csv");
        prompter_.saveFiles = {report};
        Window().saveButton()->click();
        QCOMPARE(prompter_.saveRequests.size(), std::size_t{1});
        QCOMPARE(prompter_.saveRequests[0].filter, std::string(kSeriesReportFilter));
        QCOMPARE(prompter_.saveRequests[0].defaultSuffix, std::string("csv"));
        // The dialog suggests the folder the history came from. The box count after it shows that
        // a successful save says nothing.
        QCOMPARE(prompter_.saveRequests[0].path, std::string(VONNET_SAMPLES_DIR));
        QCOMPARE(prompter_.boxes.size(), std::size_t{2});
        const QStringList lines = ToQt(ReadFile(report)).split('\n');
        QCOMPARE(lines.size(), 6);  // the heading, four rows, and the last line's end
        QCOMPARE(lines[0], QStringLiteral("serial,model,outcome,failed_command,seconds"));
        // Each start ends where the time begins, since the time differs from run to run. The
        // skipped unit is the exception: its time is blank in the table but a fixed 0.0 in the
        // report.
        const QStringList starts = {
            Serial(first) + ",LX-900AW,verified,,", Serial(failing) + ",LX-900AW,failed,WNETP,",
            Serial(first) + ",LX-900AW,skipped,,0.0", Serial(last) + ",LX-900AW,verified,,"};
        for (int i = 0; i < starts.size(); ++i) {
            QVERIFY2(lines[i + 1].startsWith(starts[i]), qPrintable(lines[i + 1]));
            // Section 4 is everything after the fourth comma, so an extra field or a carriage
            // return at the line's end would fail the pattern as well as a badly written number.
            QVERIFY2(tenths.match(lines[i + 1].section(',', 4)).hasMatch(),
                     qPrintable(lines[i + 1]));
        }
        QCOMPARE(lines[5], QString());
    }

    void reportIsJsonForAJsonNameReplacesAFileAndNeverTheHistory() {
        // The history is a copy in the test's folder, so that saving over it could do harm.
        const std::string history = folder_->Write("LX-900AW.dat", ReadFile(SamplePath()));
        OpenWindow(history);
        const std::uint32_t unit = Plug();
        QVERIFY(unit != 0);
        prompter_.answers = {kIdYes};
        QVERIFY(RunSeries(1));
        QCOMPARE(RowTexts(Table(), 0), (QStringList{Serial(unit), "LX-900AW", "照合済み", ""}));
        // The end of a series doesn't bring up the save dialog by itself.
        QCOMPARE(prompter_.saveRequests.size(), std::size_t{0});

        const std::string json = folder_->Write("report.json", "older report");
        const std::string folder = folder_->File("folder");
        std::filesystem::create_directory(folder);
        // One entry for each of the four SaveReport calls below, in order: a file to replace, a
        // cancelled dialog, a folder, and the history itself.
        prompter_.saveFiles = {json, std::nullopt, folder, history};
        Window().SaveReport();
        // The parser accepts nothing but one complete document, so any remainder of the older text
        // would make it throw.
        const nlohmann::json report = nlohmann::json::parse(ReadFile(json));
        QCOMPARE(report["history"]["path"].get<std::string>(), history);
        QCOMPARE(report["count"].get<int>(), 1);
        QCOMPARE(report["end"].get<std::string>(), std::string("count-reached"));
        QCOMPARE(report["units"].size(), std::size_t{1});
        QCOMPARE(report["units"][0]["serial"].get<std::string>(), FormatSerial(unit));
        QCOMPARE(report["units"][0]["outcome"].get<std::string>(), std::string("verified"));
        // JSON marks a missing failed command with null, where the CSV leaves the field empty.
        QVERIFY(report["units"][0]["failedCommand"].is_null());
        QCOMPARE(report["verified"].get<int>(), 1);
        QCOMPARE(report["failed"].get<int>(), 0);

        // Cancelled: nothing written, nothing said.
        Window().SaveReport();
        // The one box is still the question before the series.
        QCOMPARE(prompter_.boxes.size(), std::size_t{1});

        // A folder, and the history itself: refused in words, each left as it was.
        const std::string historyBytes = ReadFile(history);
        Window().SaveReport();
        Window().SaveReport();
        QCOMPARE(prompter_.boxes.size(), std::size_t{3});
        QCOMPARE(
            ToQt(prompter_.boxes[1].text),
            ToQt(FormatText(LoadResString(ids::kSeriesReportFailed),
                            {std::string_view(folder),
                             std::string_view(folder + " は通常のファイルではありません。")})));
        QCOMPARE(prompter_.boxes[1].style, 48u);
        QCOMPARE(prompter_.boxes[1].caption, std::string("Vonnet"));
        // The history's path appears three times: as the target, as the file that was checked, and
        // as the file it turned out to be.
        QCOMPARE(ToQt(prompter_.boxes[2].text),
                 ToQt("一覧を " + history + " に書き出せませんでした（" + history + " は " +
                      history + " と同じファイルです。）。"));
        QVERIFY(std::filesystem::is_directory(folder));
        QCOMPARE(ReadFile(history), historyBytes);
        QCOMPARE(prompter_.saveRequests.size(), std::size_t{4});
        QCOMPARE(prompter_.saveRequests[0].path, folder_->path().string());
    }

    void stopBetweenUnitsEndsTheSeriesWithWhatWasDone() {
        OpenWindow(SamplePath());
        QCOMPARE(Window().countBox()->value(), 0);
        QCOMPARE(Window().countBox()->text(), QStringLiteral("制限なし"));
        const std::uint32_t unit = Plug();
        QVERIFY(unit != 0);
        bool stopDisabled = false;
        // While a series runs, the Start button is the Stop button. After one press it is
        // disabled, so the same stop can't be asked for twice.
        PlayBench({[&] {
            Window().startButton()->click();
            stopDisabled = !Window().startButton()->isEnabled();
        }});
        prompter_.answers = {kIdYes};
        QVERIFY(RunSeries(0));
        QVERIFY(stopDisabled);
        // The question says the series goes on until it is stopped.
        QCOMPARE(ToQt(prompter_.boxes.at(0).text),
                 ToQt(SeriesQuestionText(history_, historyPath_, std::nullopt)));
        QCOMPARE(Table().rowCount(), 1);
        QCOMPARE(RowTexts(Table(), 0), (QStringList{Serial(unit), "LX-900AW", "照合済み", ""}));
        QCOMPARE(Window().summary()->end, SeriesEnd::Stopped);
        QCOMPARE(Window().statusLabel()->text(), QStringLiteral("連続書き込みを終えました。"));
        QCOMPARE(Window().totalsLabel()->text(),
                 QStringLiteral("照合済み 1 台、不一致 0 台、失敗 0 台、飛ばした 0 台"));
        QCOMPARE(Window().startButton()->text(), QStringLiteral("開始"));
        QVERIFY(Window().startButton()->isEnabled());
        QVERIFY(Window().isVisible());
    }

    void whileAUnitIsWrittenCloseIsRefusedAndStopWaitsForIt() {
        OpenWindow(SamplePath());
        const std::uint32_t unit = Plug();
        QVERIFY(unit != 0);
        StateJournal journal(Table());
        bool visibleAfterClose = false;
        QString status;
        journal.onChange = [&](int, const QString& state) {
            // The empty status makes this happen once, even if the same command is shown again.
            // The status is read before Stop is pressed, because Stop may replace the text.
            if (state == Writing("WSETF") && status.isEmpty()) {
                Window().close();
                visibleAfterClose = Window().isVisible();
                status = Window().statusLabel()->text();
                Window().startButton()->click();  // Stop
            }
        };
        prompter_.answers = {kIdYes};
        QVERIFY(RunSeries(0));
        QVERIFY(visibleAfterClose);
        QCOMPARE(status, QStringLiteral("親機に書き込んでいる間は閉じられません。書き込みが終わって"
                                        "から閉じてください。"));
        // The unit was written to its end and read back; the series took no other.
        QCOMPARE(Table().rowCount(), 1);
        // Stop came in the middle of writing, yet the row ends as verified: a stop takes effect
        // after the unit and never cuts it short.
        QCOMPARE(RowTexts(Table(), 0), (QStringList{Serial(unit), "LX-900AW", "照合済み", ""}));
        QCOMPARE(Window().summary()->end, SeriesEnd::Stopped);
        QVERIFY(Window().isVisible());
        Window().close();
        QVERIFY(!Window().isVisible());
    }

    void closeBetweenUnitsStopsTheSeriesAndThenCloses() {
        OpenWindow(SamplePath());
        const std::uint32_t unit = Plug();
        QVERIFY(unit != 0);
        bool visibleAfterClose = false;
        // Between units, close is not refused. It returns with the window still visible, stops the
        // series, and the window goes once the series has ended.
        PlayBench({[&] {
            Window().close();
            visibleAfterClose = Window().isVisible();
        }});
        prompter_.answers = {kIdYes};
        QVERIFY(RunSeries(0));
        QVERIFY(visibleAfterClose);
        QVERIFY(!Window().isVisible());
        QCOMPARE(Window().result(), static_cast<int>(QDialog::Rejected));
        QCOMPARE(Window().summary()->end, SeriesEnd::Stopped);
        QCOMPARE(Window().summary()->rows.size(), std::size_t{1});
    }

    void anotherModelAsksWithTheCautionAndNoSkipsIt() {
        OpenWindow(SamplePath());
        const std::uint32_t nw = Plug(emu::Model::LX900NW);
        QVERIFY(nw != 0);
        // The skipped unit also brings a notice, and this step uses it to stop a series that has
        // no limit.
        PlayBench({[&] { Window().startButton()->click(); }});
        prompter_.answers = {kIdYes, kIdNo};
        QVERIFY(RunSeries(0));
        QCOMPARE(prompter_.boxes.size(), std::size_t{2});
        // The question about another model has a different style from the plain one asked before
        // the series.
        QCOMPARE(prompter_.boxes[1].style, kConfirmNoDefaultStyle);
        QCOMPARE(prompter_.boxes[1].caption, std::string("連続書き込み"));
        QVERIFY2(
            prompter_.boxes[1].text.find(LoadResString(ids::kModelCaution)) != std::string::npos,
            prompter_.boxes[1].text.c_str());
        QCOMPARE(RowTexts(Table(), 0), (QStringList{Serial(nw), "LX-900NW", "飛ばした", ""}));
        // WUINF is among the commands seen when a unit is written, so none exchanged shows that
        // the unit was left untouched.
        QCOMPARE(emulator_->Exchanges(nw, "WUINF"), 0);
    }

    void declinedSeriesWritesNothingAndLeavesNothingToSave() {
        OpenWindow(SamplePath());
        const std::uint32_t unit = Plug();
        QVERIFY(unit != 0);
        prompter_.answers = {kIdNo};
        // The declined series still ends through seriesEnded, but without a summary, so there is
        // nothing to save and the status stays empty instead of saying that the series finished.
        QVERIFY(RunSeries(3));
        QCOMPARE(prompter_.boxes.size(), std::size_t{1});
        QCOMPARE(Table().rowCount(), 0);
        QVERIFY(!Window().summary().has_value());
        QVERIFY(!Window().saveButton()->isEnabled());
        QCOMPARE(Window().statusLabel()->text(), QString());
        QCOMPARE(Window().startButton()->text(), QStringLiteral("開始"));
        QCOMPARE(emulator_->Exchanges(unit, "WUINF"), 0);
        QVERIFY(!std::filesystem::exists(LogPath()));
    }

    void windowGoingMidSeriesStopsItPromptly() {
        OpenWindow(SamplePath());
        const std::uint32_t unit = Plug();
        QVERIFY(unit != 0);
        prompter_.answers = {kIdYes};
        // Pressed directly and not through RunSeries, because the window is destroyed before any
        // end could be waited for. The count box is left at its starting 0, so the series stays
        // open after its first unit.
        Window().startButton()->click();
        // The row is waited for first, since the next wait reads the cell through a pointer that
        // is null until the row is filled.
        QTRY_COMPARE_WITH_TIMEOUT(Table().rowCount(), 1, kSeriesDeadlineMs);
        QTRY_VERIFY_WITH_TIMEOUT(Table().item(0, kStateColumn)->text() == "照合済み",
                                 kSeriesDeadlineMs);
        QVERIFY(Window().running());
        // The series waits for the next unit; the window goes without its Close.
        QElapsedTimer clock;
        clock.start();
        // The destructor has to stop the running series itself and return quickly; it must not sit
        // out the wait for another unit. Window() can't be used after this line.
        window_.reset();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    void resultWordsAreTheWindowsOwn_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("japanese");
        QTest::newRow("verified") << static_cast<int>(SeriesResult::Verified) << "照合済み";
        // None of the series above ends in a mismatch, so this word is checked here alone.
        QTest::newRow("mismatch") << static_cast<int>(SeriesResult::Mismatch) << "不一致";
        QTest::newRow("failed") << static_cast<int>(SeriesResult::Failed) << "失敗";
        QTest::newRow("skipped") << static_cast<int>(SeriesResult::Skipped) << "飛ばした";
    }
    void resultWordsAreTheWindowsOwn() {
        QFETCH(int, result);
        QFETCH(QString, japanese);
        // The enum travels through the data table as an int, which QtTest can store without
        // registering a type, and is turned back here.
        QCOMPARE(ToQt(SeriesResultText(static_cast<SeriesResult>(result))), japanese);
    }
};

}  // namespace vonnet::gui::test

QTEST_MAIN(vonnet::gui::test::SeriesDialogTest)
#include "SeriesDialogTest.moc"
