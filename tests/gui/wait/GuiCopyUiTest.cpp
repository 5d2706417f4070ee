// The copy's window side: the main window's controls through the map, the caption and the
// confirmation, the sequence on a worker thread behind the progress window (its reports
// shown while the window keeps handling events, what it raised given back to the caller),
// and whole copies into emulated units through CopyFlow.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/app/CopyFlow.h"
#include "core/app/HistoryLoading.h"
#include "core/base/ExceptionVNT.h"
#include "core/base/StringTable.h"
#include "core/history/SettingsHistory.h"
#include "core/recovery/ExceptionCmd.h"
#include "gui/app/CopyProgressDialog.h"
#include "gui/app/GuiCopyUi.h"
#include "gui/common/QtText.h"
#include "tests/emulator/EmulatorLink.h"
#include "tests/gui/support/ScriptedPrompter.h"
#include "tests/support/CopyQuestion.h"

namespace vonnet::gui::test {

namespace {

// String table ids. The tests compare captions and texts with LoadResString of these, so a
// reworded table entry does not break them.
constexpr int kAppNameId = 2221;
constexpr int kChooseHistoryId = 2225;
// Bound of each single wait. A sequence whose stages are not reached still ends: its four gates
// add up to 20 s at worst.
constexpr auto kGateDeadline = std::chrono::seconds{5};

// The main window's four controls on a window of their own.
struct ControlsWindow {
    // The window is not shown, as enabled states can be read without that. Its title is what
    // GuiCopyUi::Caption is expected to return. The controls are its children, so Qt deletes them
    // with it and the pointers below own nothing.
    ControlsWindow() {
        window.setWindowTitle(QStringLiteral("Vonnet"));
        path = new QLineEdit(&window);
        browse = new QPushButton(QStringLiteral("参照"), &window);
        load = new QPushButton(QStringLiteral("読込"), &window);
        start = new QPushButton(QStringLiteral("開始"), &window);
    }
    // Built anew at each call, so a test may erase an entry without changing what another
    // GuiCopyUi was given.
    std::map<CopyControl, QWidget*> map() const {
        return {{CopyControl::PathBox, path},
                {CopyControl::Browse, browse},
                {CopyControl::LoadButton, load},
                {CopyControl::Start, start}};
    }
    // In the order path, browse, load, start. QWidget::isEnabled gives the effective state, false
    // for every child of a disabled window, so a test that disabled the window must enable it
    // again before comparing.
    std::vector<bool> enabled() const {
        return {path->isEnabled(), browse->isEnabled(), load->isEnabled(), start->isEnabled()};
    }

    QWidget window;
    QLineEdit* path = nullptr;
    QPushButton* browse = nullptr;
    QPushButton* load = nullptr;
    QPushButton* start = nullptr;
};

// Holds the sequence on its worker thread until the window thread has seen a stage.
class Gate {
  public:
    // Called on the window thread with rising stages. The stage changes under the lock, so a
    // worker about to sleep in WaitFor cannot miss the notification.
    void Open(int stage) {
        {
            const std::lock_guard lock(mutex_);
            stage_ = stage;
        }
        changed_.notify_all();
    }
    // False when the stage was not reached in time: the sequence then goes on and the test
    // fails on what it saw.
    bool WaitFor(int stage) {
        std::unique_lock lock(mutex_);
        // The condition is at least the stage, not equal to it, so a stage already passed lets the
        // worker through at once. At the deadline wait_for returns the condition's last value,
        // which is false if the stage is still to come.
        return changed_.wait_for(lock, kGateDeadline, [&] { return stage_ >= stage; });
    }
    int stage() const {
        const std::lock_guard lock(mutex_);
        return stage_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int stage_ = 0;
};

// Null when the sample could not be loaded, with the reason in the test log. Callers must check
// before using the history.
std::unique_ptr<SettingsHistory> LoadSample(const std::string& name) {
    auto history = std::make_unique<SettingsHistory>();
    const auto failure = LoadHistoryForUser(*history, std::string(VONNET_SAMPLES_DIR) + "/" + name);
    if (failure) {
        qWarning("%s", failure->c_str());
        return nullptr;
    }
    return history;
}

// What the progress window showed, each change once, while a copy ran.
struct ShownProgress {
    // Both texts as the window shows them. The defaulted comparison lets the watcher drop repeated
    // readings of the same state.
    QString command;
    QString bytes;
    bool operator==(const ShownProgress&) const = default;
};

// Samples the progress window from a timer on the window's own thread, so it gets readings while a
// copy runs just because that thread keeps handling events. A text replaced within less than one
// interval can be missed. The watched window must outlive the watcher.
class ProgressWatcher {
  public:
    explicit ProgressWatcher(QWidget& window) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, &window] {
            // Looked up at every tick and not kept: the dialog exists just for the length of one
            // sequence, and a stored pointer would dangle after it.
            const auto* dialog = window.findChild<CopyProgressDialog*>();
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            const ShownProgress now{dialog->commandText(), dialog->bytesText()};
            // Before the first report the window shows its heading alone.
            if (now.command.isEmpty()) {
                return;
            }
            // Compared with the last entry alone: one text read at three ticks gives one entry,
            // while a text that returns after another one is recorded again.
            if (shown.empty() || !(shown.back() == now)) {
                shown.push_back(now);
            }
        });
        timer_.start();
    }
    std::vector<ShownProgress> shown;

  private:
    // Declared after shown, so it is destroyed first and no tick can reach a vector already gone.
    QTimer timer_;
};

// Passed through the test's data columns as int and cast back in the sequence.
enum class Raised { Vnt, Cmd, Other };

}  // namespace

// Qt Test runs init and cleanup around each test and each data row, so every copy starts with an
// emulator without units and a prompter without answers.
class GuiCopyUiTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        emulator_ = std::make_unique<vonnet::test::EmulatorLink>();
        // A failed check in init keeps the test body from running, so the tests may use the
        // emulator without checking it again.
        QVERIFY2(emulator_->ok(), emulator_->error().c_str());
        context_ = std::make_unique<GuiContext>(
            GuiContext{prompter_, emulator_->library(), SystemClock(), {}, "Vonnet"});
    }
    void cleanup() {
        // The context goes before the emulator whose library it was given.
        context_.reset();
        emulator_.reset();
        // Drops unused answers and recorded boxes, and also onBox, whose lambda may hold
        // references to locals of the test that just ended.
        prompter_ = ScriptedPrompter{};
    }

    void controlsFollowTheMap() {
        ControlsWindow w;
        GuiCopyUi ui(&w.window, *context_, w.map());
        ui.SetEnabled(CopyControl::Browse, false);
        ui.SetEnabled(CopyControl::Start, false);
        // Two of the four are disabled, and not neighbours, so that controls swapped in the map
        // would show.
        QCOMPARE(w.enabled(), (std::vector<bool>{true, false, true, false}));
        QVERIFY(ui.IsEnabled(CopyControl::PathBox));
        QVERIFY(!ui.IsEnabled(CopyControl::Browse));
        QVERIFY(ui.IsEnabled(CopyControl::LoadButton));
        QVERIFY(!ui.IsEnabled(CopyControl::Start));

        // A control disabled only through its window keeps its own state: putting back what
        // was read must not leave it disabled once the window is enabled again.
        w.window.setEnabled(false);
        // The window is disabled here, so QWidget::isEnabled would say false for the path box.
        // IsEnabled must report the control's own setting instead.
        QVERIFY(ui.IsEnabled(CopyControl::PathBox));
        QVERIFY(!ui.IsEnabled(CopyControl::Browse));
        // The save and restore a copy performs. Had the read given false because of the window,
        // this would disable the path box itself, and enabling the window would not bring it back.
        ui.SetEnabled(CopyControl::PathBox, ui.IsEnabled(CopyControl::PathBox));
        w.window.setEnabled(true);
        QVERIFY(w.path->isEnabled());

        // A control the window does not have reads as disabled and is left alone.
        auto partial = w.map();
        partial.erase(CopyControl::Start);
        GuiCopyUi partialUi(&w.window, *context_, partial);
        QVERIFY(!partialUi.IsEnabled(CopyControl::Start));
        partialUi.SetEnabled(CopyControl::Start, true);
        // Still disabled from the start of the test, so an effect of the call above on the missing
        // control would be visible here.
        QVERIFY(!w.start->isEnabled());
    }

    void startWithoutHistoryRestoresTheControls() {
        ControlsWindow w;
        // One control is off beforehand: restoring has to bring back this state, and simply
        // enabling all four would fail at the end.
        w.browse->setEnabled(false);
        w.window.setEnabled(false);  // the window itself disabled too, as under a modal box
        GuiCopyUi ui(&w.window, *context_, w.map());
        std::vector<bool> duringBox;
        // The prompter calls this before MessageBox returns, so it reads the controls at the
        // moment the user would be looking at the warning.
        prompter_.onBox = [&](const ShownBox&) {
            duringBox = {ui.IsEnabled(CopyControl::PathBox), ui.IsEnabled(CopyControl::Browse),
                         ui.IsEnabled(CopyControl::LoadButton), ui.IsEnabled(CopyControl::Start)};
        };
        const SettingsHistory nothingLoaded;
        CopyFlow flow(ui, emulator_->library());
        QCOMPARE(flow.StartCopy(nothingLoaded), CopyOutcome::NoHistory);

        QCOMPARE(prompter_.boxes.size(), std::size_t{1});
        QCOMPARE(ToQt(prompter_.boxes[0].text), ToQt(LoadResString(kChooseHistoryId)));
        QCOMPARE(ToQt(prompter_.boxes[0].caption), ToQt(LoadResString(kAppNameId)));
        QCOMPARE(prompter_.boxes[0].style, unsigned(MessageStyle::Warning));
        QCOMPARE(duringBox, (std::vector<bool>{false, false, false, false}));
        // Needed before the comparison, since enabled() would otherwise read false for all four
        // whatever was restored.
        w.window.setEnabled(true);
        QCOMPARE(w.enabled(), (std::vector<bool>{true, false, true, true}));
    }

    void captionAndConfirmation_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Yes") << kIdYes << true;
        QTest::newRow("No") << kIdNo << false;
    }
    void captionAndConfirmation() {
        QFETCH(int, answer);
        QFETCH(bool, expected);
        ControlsWindow w;
        w.window.setWindowTitle(QStringLiteral("Vonnet - 設定コピー"));
        GuiCopyUi ui(&w.window, *context_, w.map());
        QCOMPARE(ToQt(ui.Caption()), QStringLiteral("Vonnet - 設定コピー"));

        // The prompter takes this answer just for a box with Yes/No buttons and declines a
        // question without one. The Yes row therefore also proves that the box was a question and
        // that its answer was used.
        prompter_.answers = {answer};
        QCOMPARE(ui.Confirm("書き込みます。よろしいですか？", ui.Caption()), expected);
        QCOMPARE(prompter_.boxes.size(), std::size_t{1});
        QCOMPARE(prompter_.boxes[0].style, kConfirmStyle);
        QCOMPARE(ToQt(prompter_.boxes[0].caption), QStringLiteral("Vonnet - 設定コピー"));
        QCOMPARE(ToQt(prompter_.boxes[0].text), QStringLiteral("書き込みます。よろしいですか？"));
    }

    // The worker and the watcher take turns. The watcher opens a stage once it has seen the
    // expected text, and the worker sends its next report once that stage is open. Each report
    // thus stays on screen until it has been checked: the heading opens 1, WUINF opens 2, WSETF
    // opens 3 and WDTIM opens 4.
    void reportsShowWhileTheSequenceRuns() {
        ControlsWindow w;
        GuiCopyUi ui(&w.window, *context_, w.map());
        Gate gate;
        struct Seen {
            // The starting values are ones the checks below reject. The expected first command is
            // empty, so an empty default would pass even if the dialog was never seen.
            QString firstCommand = QStringLiteral("(not shown)");
            QString title;
            bool modal = false;
            bool escapeAndCloseIgnored = false;
            int barMaximum = -1;
            int barValue = -1;
            bool busyAgain = false;
        } seen;
        // Runs on the window's thread while the sequence holds at its gates: that it sees
        // each stage is the proof that the thread keeps handling events.
        QTimer watcher;
        watcher.setInterval(5);
        connect(&watcher, &QTimer::timeout, &watcher, [&] {
            auto* dialog = w.window.findChild<CopyProgressDialog*>();
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            const auto* bar = dialog->findChild<QProgressBar*>();
            const int stage = gate.stage();
            if (stage == 0 && seen.title.isNull()) {
                seen.firstCommand = dialog->commandText();
                seen.title = dialog->windowTitle();
                seen.modal = dialog->isModal();
                gate.Open(1);
            } else if (stage == 1 && dialog->commandText() == QStringLiteral("WUINF を送信中") &&
                       dialog->bytesText().isEmpty()) {
                // Both are delivered at once, while the worker is held before its second report.
                // QWidget::close returns false when the close event was refused, and the dialog
                // must also have survived the Escape key.
                QTest::keyClick(dialog, Qt::Key_Escape);
                const bool closed = dialog->close();
                seen.escapeAndCloseIgnored = !closed && dialog->isVisible();
                gate.Open(2);
            } else if (stage == 2 && dialog->commandText() == QStringLiteral("WSETF を送信中") &&
                       dialog->bytesText() == QStringLiteral("512 / 2048 バイト")) {
                // The bar works on a scale of 1000, not in bytes: 512 of 2048 is a quarter, so its
                // value is 512 * 1000 / 2048 = 250.
                seen.barMaximum = bar->maximum();
                seen.barValue = bar->value();
                gate.Open(3);
            } else if (stage == 3 && dialog->commandText() == QStringLiteral("WDTIM を送信中") &&
                       dialog->bytesText().isEmpty()) {
                // A report with a total of 0 must turn the bar back into a busy indicator, which
                // Qt draws for a maximum of 0, after the counted report had set it to 1000.
                seen.busyAgain = bar->maximum() == 0;
                gate.Open(4);
            }
        });
        watcher.start();

        // Written on the worker thread and read below without a lock, which relies on
        // RunCopySequence returning after the sequence has ended.
        std::thread::id sequenceThread;
        std::vector<bool> reached;
        ui.RunCopySequence([&](const CopyProgressReport& report) {
            sequenceThread = std::this_thread::get_id();
            // Collected for a check after the run: a QVERIFY in here would leave the lambda, not
            // the test function.
            reached.push_back(gate.WaitFor(1));
            report(CopyProgress{"WUINF", 0, 0});
            reached.push_back(gate.WaitFor(2));
            report(CopyProgress{"WSETF", 512, 2048});
            reached.push_back(gate.WaitFor(3));
            report(CopyProgress{"WDTIM", 0, 0});
            // Holds the sequence open until the last report has been seen, as the dialog may close
            // as soon as the sequence returns.
            reached.push_back(gate.WaitFor(4));
        });
        watcher.stop();

        QCOMPARE(reached, (std::vector<bool>{true, true, true, true}));
        // A default id belongs to no thread, so this fails if the sequence did not run at all. The
        // next check rules out the window's own thread.
        QVERIFY(sequenceThread != std::thread::id{});
        QVERIFY(sequenceThread != std::this_thread::get_id());
        QCOMPARE(seen.firstCommand, QString());  // the heading alone before any report
        QCOMPARE(seen.title, QStringLiteral("Vonnet"));
        QVERIFY(seen.modal);
        QVERIFY(seen.escapeAndCloseIgnored);
        QCOMPARE(seen.barMaximum, 1000);
        QCOMPARE(seen.barValue, 250);
        QVERIFY(seen.busyAgain);
        // The dialog must be gone by the time the call returns, not merely hidden, or a later
        // lookup would find the old one.
        QCOMPARE(w.window.findChild<CopyProgressDialog*>(), nullptr);
    }

    void whatTheSequenceRaisedComesBack_data() {
        QTest::addColumn<int>("raised");
        QTest::newRow("a factory's ExceptionVNT") << int(Raised::Vnt);
        QTest::newRow("a step's ExceptionCmd") << int(Raised::Cmd);
        QTest::newRow("anything else") << int(Raised::Other);
    }
    void whatTheSequenceRaisedComesBack() {
        QFETCH(int, raised);
        ControlsWindow w;
        GuiCopyUi ui(&w.window, *context_, w.map());
        const CopySequence failing = [raised](const CopyProgressReport& report) {
            // Reports first, so that the exception is raised in the middle of a sequence and not
            // before its first step.
            report(CopyProgress{"WUINF", 0, 0});
            switch (static_cast<Raised>(raised)) {
                case Raised::Vnt:
                    throw ExceptionVNT(9015, "登録情報が不正です。");
                case Raised::Cmd:
                    throw ExceptionCmd(8003, nullptr);
                case Raised::Other:
                    throw std::runtime_error("lost link");
            }
        };
        // No row has this value, so a sequence whose exception got lost fails at the comparison.
        // An exception that changed its type on the way between the threads is caught elsewhere or
        // not at all, which fails too.
        int caught = -1;
        try {
            ui.RunCopySequence(failing);
        } catch (const ExceptionCmd& failure) {
            caught = int(Raised::Cmd);
            QCOMPARE(failure.stepCode(), 8003);
        } catch (const ExceptionVNT& failure) {
            caught = int(Raised::Vnt);
            QCOMPARE(failure.code(), 9015);
            QCOMPARE(ToQt(failure.message()), QStringLiteral("登録情報が不正です。"));
        } catch (const std::runtime_error& failure) {
            caught = int(Raised::Other);
            QCOMPARE(QByteArray(failure.what()), QByteArray("lost link"));
        }
        QCOMPARE(caught, raised);
        QCOMPARE(w.window.findChild<CopyProgressDialog*>(), nullptr);
    }

    void copyIntoAnEmulatedUnit_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<int>("model");
        // How many requests write the table: the number of different byte counts the window shows
        // and of WSETF exchanges the emulator counts.
        QTest::addColumn<int>("chunks");  // of the table write
        QTest::newRow("LX-900NW, the table in one request")
            << QStringLiteral("LX-900NW.dat") << int(emu::Model::LX900NW) << 1;
        QTest::newRow("LX-900DC, the table in 512-byte requests")
            << QStringLiteral("LX-900DC.dat") << int(emu::Model::LX900DC) << 2;
    }
    void copyIntoAnEmulatedUnit() {
        QFETCH(QString, sample);
        QFETCH(int, model);
        QFETCH(int, chunks);
        const auto history = LoadSample(FromQt(sample));
        QVERIFY(history != nullptr);
        const std::uint32_t serial = emulator_->Plug(static_cast<emu::Model>(model));
        QVERIFY2(serial != 0, emulator_->error().c_str());
        // Slow replies, so that the watcher sees every table chunk's report.
        QVERIFY2(emulator_->Fault(serial, {"delay", "40"}), emulator_->error().c_str());

        ControlsWindow w;
        GuiCopyUi ui(&w.window, *context_, w.map());
        // One answer is enough: the closing success message has no Yes/No buttons and takes none
        // from the queue.
        prompter_.answers = {kIdYes};
        // Started before the copy because StartCopy returns after its closing box. Its ticks are
        // handled by the event loop that runs behind the progress window.
        const ProgressWatcher watcher(w.window);
        CopyFlow flow(ui, emulator_->library());
        QCOMPARE(flow.StartCopy(*history), CopyOutcome::Copied);

        // The confirmation first, then the result. A further box, such as a warning in between,
        // would fail here.
        QCOMPARE(prompter_.boxes.size(), std::size_t{2});
        QCOMPARE(ToQt(vonnet::test::WithoutUnitCount(prompter_.boxes[0].text)),
                 ToQt(CopyConfirmationText(history->GetHistorySerial(), serial)));
        QCOMPARE(prompter_.boxes[0].style, kConfirmStyle);
        QCOMPARE(ToQt(prompter_.boxes[0].caption), QStringLiteral("Vonnet"));
        // Read back and found alike: said under the success.
        QVERIFY2(ToQt(prompter_.boxes[1].text).startsWith(ToQt(CopySuccessText(serial) + "\n")),
                 prompter_.boxes[1].text.c_str());
        QVERIFY2(ToQt(prompter_.boxes[1].text).contains(QStringLiteral("SETF")),
                 prompter_.boxes[1].text.c_str());
        QCOMPARE(prompter_.boxes[1].style, unsigned(MessageStyle::Plain));
        QCOMPARE(ToQt(prompter_.boxes[1].caption), QStringLiteral("Vonnet"));

        const std::vector<ShownProgress>& shown = watcher.shown;
        QVERIFY(!shown.empty());
        // The first report caught must be that of the first command, which shows that the watcher
        // was running from the start.
        QCOMPARE(shown.front().command, QStringLiteral("WUINF を送信中"));
        QVERIFY(shown.front().bytes.isEmpty());
        // The table write: counts that only grow, up to the whole table.
        qulonglong lastSent = 0;
        qulonglong total = 0;
        int requests = 0;
        for (const ShownProgress& step : shown) {
            if (step.command != QStringLiteral("WSETF を送信中")) {
                // Commands other than the table write report no total, so no byte count may be
                // left over from the table write.
                QVERIFY2(step.bytes.isEmpty(), qPrintable(step.command + step.bytes));
                continue;
            }
            // A text such as "512 / 1024 バイト" splits at its spaces into four words: the bytes
            // sent, the slash, the total and the unit.
            const QStringList words = step.bytes.split(QLatin1Char(' '));
            QCOMPARE(words.size(), 4);
            QCOMPARE(words[1], QStringLiteral("/"));
            QCOMPARE(words[3], QStringLiteral("バイト"));
            // A word that is not a number converts to 0 and then fails the comparison with
            // lastSent.
            const qulonglong sent = words[0].toULongLong();
            // The total of the first table report is kept, and each later one must repeat it.
            if (total == 0) {
                total = words[2].toULongLong();
            }
            QCOMPARE(words[2].toULongLong(), total);
            QVERIFY(sent > lastSent && sent <= total);
            lastSent = sent;
            ++requests;
        }
        QVERIFY(total > 0);
        // The last count must reach the whole table. With two chunks of a 1024-byte table the
        // window shows 512, then 1024, and requests ends at 2.
        QCOMPARE(lastSent, total);
        QCOMPARE(requests, chunks);
        // The emulator's own count, so the chunks shown are matched against requests that really
        // reached the unit.
        QCOMPARE(emulator_->Exchanges(serial, "WSETF"), chunks);
        QCOMPARE(w.enabled(), (std::vector<bool>{true, true, true, true}));
    }

    void failedCopyShowsTheCommand() {
        const auto history = LoadSample("LX-900AW.dat");
        QVERIFY(history != nullptr);
        const std::uint32_t serial = emulator_->Plug(emu::Model::LX900AW);
        QVERIFY2(serial != 0, emulator_->error().c_str());
        // Makes the unit's reply time out, so the copy stops at its first command, the WUINF named
        // in the message below.
        QVERIFY2(emulator_->Fault(serial, {"timeout", "1"}), emulator_->error().c_str());

        ControlsWindow w;
        // Off before the copy, to check that a failed copy also restores the state it found.
        w.load->setEnabled(false);
        GuiCopyUi ui(&w.window, *context_, w.map());
        prompter_.answers = {kIdYes};
        CopyFlow flow(ui, emulator_->library());
        QCOMPARE(flow.StartCopy(*history), CopyOutcome::Failed);

        QCOMPARE(prompter_.boxes.size(), std::size_t{2});
        QCOMPARE(prompter_.boxes[0].style, kConfirmStyle);
        QCOMPARE(ToQt(prompter_.boxes[1].text),
                 QStringLiteral("受信タイムアウト\n( WUINF = 1028 )"));
        QCOMPARE(prompter_.boxes[1].style, unsigned(MessageStyle::Warning));
        // The failure box carries the application name from the string table, whereas the success
        // box is checked against the window's title.
        QCOMPARE(ToQt(prompter_.boxes[1].caption), ToQt(LoadResString(kAppNameId)));
        QCOMPARE(w.enabled(), (std::vector<bool>{true, true, false, true}));
        QCOMPARE(w.window.findChild<CopyProgressDialog*>(), nullptr);
    }

  private:
    // Declared first and so destroyed last: the context that was given this prompter goes before
    // it.
    ScriptedPrompter prompter_;
    std::unique_ptr<vonnet::test::EmulatorLink> emulator_;
    std::unique_ptr<GuiContext> context_;
};

}  // namespace vonnet::gui::test

// Supplies main with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(vonnet::gui::test::GuiCopyUiTest)
#include "GuiCopyUiTest.moc"
