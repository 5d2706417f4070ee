// The wait window against the emulator's USB library: the first look before any window, a
// unit plugged in while it is open, Cancel taking effect at the first tick with no poll, the
// polls following the ticks, the program's ticks a second apart, and WindowMessages, which
// the windows speak through. The tests give the ticks themselves, one at a time.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "ListingProbe.h"
#include "core/base/StringTable.h"
#include "core/wait/WaitForBaseUnit.h"
#include "gui/common/QtText.h"
#include "gui/common/WindowMessages.h"
#include "gui/wait/WaitTicks.h"
#include "gui/wait/WaitUnitDialog.h"
#include "tests/emulator/EmulatorLink.h"
#include "tests/gui/support/ScriptedPrompter.h"

namespace vonnet::gui::test {

namespace {

// Every run of a dialog is ended by force after this long: a test fails, it never hangs.
constexpr int kDeadlineMs = 10000;
// Any value other than QDialog::Rejected (0) and QDialog::Accepted (1) will do here: a run ended
// by the deadline then fails the check of exec()'s result and can't pass as a cancel.
constexpr int kForcedEnd = -1;

constexpr int kWaitMessageId = 2108;

// Ticks the test gives by hand; each is handled before Tick returns.
class HandTicks final : public WaitTicks {
  public:
    void start() override { running_ = true; }
    void stop() override { running_ = false; }

    // No tick, and false, while the dialog has its ticks stopped, as a stopped timer gives
    // none.
    bool Tick() {
        if (!running_) {
            return false;
        }
        ++given;
        emit ticked();
        return true;
    }

    int given = 0;

  private:
    bool running_ = false;
};

// A dialog over the probe, paced by ticks of the test's own.
struct HandTickedDialog {
    HandTickedDialog(ListingProbe& probe, const std::string& caption) {
        auto owned = std::make_unique<HandTicks>();
        ticks = owned.get();
        dialog = std::make_unique<WaitUnitDialog>(probe, caption, std::move(owned));
    }
    std::unique_ptr<WaitUnitDialog> dialog;
    HandTicks* ticks = nullptr;  // the dialog's
};

// Steps taken one after another inside the dialog's event loop: each waits until its
// condition holds, looked at every millisecond with the events in between handled, then
// acts. A step that never comes leaves the dialog to its deadline.
class Steps {
  public:
    Steps() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Next(); });
        timer_.start();
    }
    Steps& When(std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(ready), std::move(act)});
        return *this;
    }
    // At the next look, once the events the previous step caused are handled.
    Steps& Then(std::function<void()> act) {
        return When([] { return true; }, std::move(act));
    }
    std::size_t taken() const { return taken_; }
    std::size_t count() const { return taken_ + steps_.size(); }

  private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // One step per look, so that what a step set off is handled before the next looks.
    void Next() {
        if (steps_.empty() || !steps_.front().ready()) {
            return;
        }
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        ++taken_;
        step.act();
    }

    QTimer timer_;
    std::deque<Step> steps_;
    std::size_t taken_ = 0;
};

// The window is up and its poll of the moment has ended, after looks in all.
std::function<bool()> IdleAfter(const WaitUnitDialog& dialog, const ListingProbe& probe,
                                std::size_t looks) {
    return [&dialog, &probe, looks] {
        return dialog.isVisible() && probe.looks().size() == looks && !dialog.polling();
    };
}

// Whether the watched widget was shown, and how many looks had ended by then.
class ShowSpy : public QObject {
  public:
    ShowSpy(QWidget& widget, const ListingProbe& probe) : probe_(probe) {
        widget.installEventFilter(this);
    }
    bool shown = false;
    std::size_t looksEndedAtShow = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            looksEndedAtShow = probe_.endedLooks();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const ListingProbe& probe_;
};

void ArmDeadline(QDialog& dialog, std::function<void()> before = {}) {
    QTimer::singleShot(kDeadlineMs, &dialog, [&dialog, before = std::move(before)] {
        if (before) {
            before();
        }
        dialog.done(kForcedEnd);
    });
}

// The data table carries these as int, so the test casts the value back before it switches on it.
enum class CancelBy { Button, EscapeKey, CloseBox };

// The box calls, with the window they were shown over.
class ParentRecordingPrompter final : public Prompter {
  public:
    int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                   unsigned style) override {
        parents.push_back(parent);
        return script.MessageBox(parent, text, caption, style);
    }
    std::optional<std::string> OpenFileName(QWidget* parent,
                                            const OpenFileRequest& request) override {
        return script.OpenFileName(parent, request);
    }
    std::optional<std::string> SaveFileName(QWidget* parent,
                                            const SaveFileRequest& request) override {
        return script.SaveFileName(parent, request);
    }
    bool OpenWithDesktop(const std::string& path) override { return script.OpenWithDesktop(path); }

    // Public so that a test can set the answers before the call and read the boxes afterwards.
    ScriptedPrompter script;
    std::vector<QWidget*> parents;
};

}  // namespace

class WaitUnitDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before every data row as well as before every test function, so units
    // plugged by one row are not there for the next. When the check here fails, the test function
    // itself is skipped.
    void init() {
        emulator_ = std::make_unique<vonnet::test::EmulatorLink>();
        QVERIFY2(emulator_->ok(), emulator_->error().c_str());
    }
    // Runs after the test function has returned, when its probe and dialog, which hold references
    // to the emulator's library, are already gone.
    void cleanup() { emulator_.reset(); }

    void unitConnectedBeforeNeedsNoWindow_data() {
        QTest::addColumn<QList<int>>("models");
        QTest::addColumn<int>("expected");  // index into models of the unit answered
        QTest::newRow("LX-900NW") << QList<int>{int(emu::Model::LX900NW)} << 0;
        QTest::newRow("a DC is chosen only alone")
            << QList<int>{int(emu::Model::LX900DC), int(emu::Model::LX900AW)} << 1;
        QTest::newRow("LX-900DC") << QList<int>{int(emu::Model::LX900DC)} << 0;
        QTest::newRow("an LX-900C is passed over")
            << QList<int>{int(emu::Model::LX900C), int(emu::Model::LX900MBS)} << 1;
    }
    void unitConnectedBeforeNeedsNoWindow() {
        QFETCH(QList<int>, models);
        QFETCH(int, expected);
        std::vector<std::uint32_t> serials;
        for (const int model : models) {
            serials.push_back(emulator_->Plug(static_cast<emu::Model>(model)));
            QVERIFY2(serials.back() != 0, emulator_->error().c_str());
        }
        const std::uint32_t wanted = serials[static_cast<std::size_t>(expected)];

        ListingProbe probe(emulator_->library());
        WaitUnitDialog dialog(probe, "Vonnet");
        const ShowSpy spy(dialog, probe);
        ArmDeadline(dialog);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.serial(), wanted);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!spy.shown);
        // The first look alone: no worker was started.
        QCOMPARE(probe.looks().size(), std::size_t{1});

        ScriptedPrompter prompter;
        GuiContext context{prompter, emulator_->library(), SystemClock(), {}, "Vonnet"};
        QWidget window;
        WindowMessages messages(&window, context);
        QCOMPARE(messages.WaitForUnit("Vonnet"), wanted);
    }

    void unitPluggedWhileOpenEndsWithOk_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("the main window's title") << QStringLiteral("Vonnet - 設定コピー");
        QTest::newRow("the channel dialogs' empty caption") << QString();
    }
    void unitPluggedWhileOpenEndsWithOk() {
        QFETCH(QString, caption);
        // Listed, but no copy takes it: the wait must go on past it.
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());

        ListingProbe probe(emulator_->library());
        HandTickedDialog hand(probe, FromQt(caption));
        WaitUnitDialog& dialog = *hand.dialog;
        struct Seen {
            bool modal = false;
            QString title;
            QString message;
            int barMinimum = -1;
            int barMaximum = -1;
            bool cancelEnabled = false;
            bool firstTickGiven = false;
            bool secondTickGiven = false;
        } seen;
        std::uint32_t plugged = 0;
        Steps steps;
        // Up with the first look and the window's first poll, at once and before any tick.
        steps.When(IdleAfter(dialog, probe, 2), [&] {
            seen.modal = dialog.isModal();
            seen.title = dialog.windowTitle();
            if (const auto* label = dialog.findChild<QLabel*>()) {
                seen.message = label->text();
            }
            if (const auto* bar = dialog.findChild<QProgressBar*>()) {
                seen.barMinimum = bar->minimum();
                seen.barMaximum = bar->maximum();
            }
            seen.cancelEnabled = dialog.cancelButton()->isEnabled();
            seen.firstTickGiven = hand.ticks->Tick();
        });
        // The poll of the first tick finds nothing; the unit comes, and the next tick's
        // poll is to find it.
        steps.When(IdleAfter(dialog, probe, 3), [&] {
            plugged = emulator_->Plug(emu::Model::LX900NW);
            seen.secondTickGiven = hand.ticks->Tick();
        });
        ArmDeadline(dialog);
        const int result = dialog.exec();

        QCOMPARE(steps.taken(), steps.count());
        QVERIFY(seen.modal);
        QCOMPARE(seen.title, caption);
        QCOMPARE(seen.message, ToQt(LoadResString(kWaitMessageId)));
        // A busy indicator: a bar without a known end.
        QCOMPARE(seen.barMinimum, 0);
        QCOMPARE(seen.barMaximum, 0);
        QVERIFY(seen.cancelEnabled);
        QVERIFY(seen.firstTickGiven);
        QVERIFY(seen.secondTickGiven);
        QVERIFY2(plugged != 0, emulator_->error().c_str());

        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialog.serial(), plugged);
        QVERIFY(!dialog.isVisible());
        // Found by the first poll after the unit was listed, with no tick after it.
        QCOMPARE(probe.looks().size(), std::size_t{4});
        QCOMPARE(hand.ticks->given, 2);
        QCOMPARE(probe.maxAtOnce(), 1);
    }

    void cancelClosesAtTheNextIdleTick_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("the Cancel button") << int(CancelBy::Button);
        QTest::newRow("the Escape key") << int(CancelBy::EscapeKey);
        QTest::newRow("the window's close box") << int(CancelBy::CloseBox);
    }
    void cancelClosesAtTheNextIdleTick() {
        QFETCH(int, how);
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());

        ListingProbe probe(emulator_->library());
        HandTickedDialog hand(probe, "Vonnet");
        WaitUnitDialog& dialog = *hand.dialog;
        bool disabledAtOnce = false;
        bool openAfterCancel = false;
        bool openUntilTheTick = false;
        bool closeRefused = false;
        bool tickGiven = false;
        Steps steps;
        steps.When(IdleAfter(dialog, probe, 2), [&] {
            switch (static_cast<CancelBy>(how)) {
                case CancelBy::Button:
                    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
                    break;
                case CancelBy::EscapeKey:
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    break;
                case CancelBy::CloseBox:
                    closeRefused = !dialog.close();
                    break;
            }
            disabledAtOnce = !dialog.cancelButton()->isEnabled();
            openAfterCancel = dialog.isVisible();
        });
        // The events of the cancel handled, the window is still there until the tick.
        steps.Then([&] {
            openUntilTheTick = dialog.isVisible();
            tickGiven = hand.ticks->Tick();
        });
        ArmDeadline(dialog);
        const int result = dialog.exec();

        QCOMPARE(steps.taken(), steps.count());
        QVERIFY(disabledAtOnce);
        QVERIFY(openAfterCancel);
        QVERIFY(openUntilTheTick);
        if (static_cast<CancelBy>(how) == CancelBy::CloseBox) {
            QVERIFY(closeRefused);
        }
        QVERIFY(tickGiven);
        // Closed by the tick that followed, not at once and not a tick later.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(hand.ticks->given, 1);
        QCOMPARE(dialog.serial(), 0u);
        // That tick started no poll.
        QCOMPARE(probe.looks().size(), std::size_t{2});
    }

    void pollsFollowTheTicks() {
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());
        ListingProbe probe(emulator_->library());
        HandTickedDialog hand(probe, "Vonnet");
        WaitUnitDialog& dialog = *hand.dialog;
        // Each tick with no poll running starts one poll, and only a tick starts one.
        Steps steps;
        for (std::size_t looks = 2; looks < 5; ++looks) {
            steps.When(IdleAfter(dialog, probe, looks), [&hand] { hand.ticks->Tick(); });
        }
        steps.When(IdleAfter(dialog, probe, 5), [&] { dialog.cancelButton()->click(); });
        steps.Then([&hand] { hand.ticks->Tick(); });
        ArmDeadline(dialog);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));

        QCOMPARE(steps.taken(), steps.count());
        const std::vector<Look> looks = probe.looks();
        // The first look, the window's first poll, and one poll at each of the three ticks
        // before the cancel.
        QCOMPARE(looks.size(), std::size_t{5});
        QCOMPARE(hand.ticks->given, 4);
        QCOMPARE(probe.maxAtOnce(), 1);
        for (std::size_t i = 2; i < looks.size(); ++i) {
            QVERIFY(looks[i].startMs >= looks[i - 1].endMs);
        }
    }

    void cancelWaitsForTheRunningPoll() {
        ListingProbe probe(emulator_->library());
        // The first look is held until the window could have shown, the window's first
        // poll until the test lets it go.
        probe.LetThrough(0);
        std::thread lettingTheFirstLookGo([&probe] {
            if (probe.AwaitHeld(0, std::chrono::milliseconds{kDeadlineMs})) {
                probe.LetThrough(1);
            }
        });
        HandTickedDialog hand(probe, "Vonnet");
        WaitUnitDialog& dialog = *hand.dialog;
        const ShowSpy spy(dialog, probe);
        bool pollRunningAtCancel = false;
        bool disabledAtOnce = false;
        bool openWhilePolling = false;
        bool openAfterThePoll = false;
        Steps steps;
        // A tick comes while the window's first poll is under way, then the cancel.
        steps.When([&] { return dialog.isVisible() && probe.AwaitHeld(1, {}); },
                   [&] {
                       hand.ticks->Tick();
                       pollRunningAtCancel = dialog.polling();
                       dialog.cancelButton()->click();
                       disabledAtOnce = !dialog.cancelButton()->isEnabled();
                   });
        // A tick while the poll still runs ends nothing; then the poll ends.
        steps.Then([&] {
            hand.ticks->Tick();
            openWhilePolling = dialog.isVisible();
            probe.LetThrough(ListingProbe::kNoHold);
        });
        steps.When([&] { return !dialog.polling(); },
                   [&] {
                       openAfterThePoll = dialog.isVisible();
                       hand.ticks->Tick();
                   });
        ArmDeadline(dialog, [&probe] { probe.LetThrough(ListingProbe::kNoHold); });
        const int result = dialog.exec();
        probe.LetThrough(ListingProbe::kNoHold);
        lettingTheFirstLookGo.join();

        QCOMPARE(steps.taken(), steps.count());
        QCOMPARE(result, int(QDialog::Rejected));
        const std::vector<Look> looks = probe.looks();
        QCOMPARE(looks.size(), std::size_t{2});
        // Shown once the first look had ended, while the window's first poll had not.
        QVERIFY(spy.shown);
        QCOMPARE(spy.looksEndedAtShow, std::size_t{1});
        QVERIFY(pollRunningAtCancel);
        QVERIFY(disabledAtOnce);
        QVERIFY(openWhilePolling);
        QVERIFY(openAfterThePoll);
        QCOMPARE(probe.maxAtOnce(), 1);
        // Closed at the first tick after the poll had ended.
        QCOMPARE(hand.ticks->given, 3);
        QCOMPARE(dialog.serial(), 0u);
    }

    void theProgramTicksEverySecondWhileTheWindowIsUp() {
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());
        ListingProbe probe(emulator_->library());
        WaitUnitDialog dialog(probe, "Vonnet");
        const auto* timerTicks = qobject_cast<const TimerWaitTicks*>(&dialog.ticks());
        QVERIFY(timerTicks != nullptr);
        const QTimer& timer = timerTicks->timer();
        QCOMPARE(timer.interval(), int(kWaitTickMs));
        QCOMPARE(kWaitTickMs, 1000u);
        // A coarse timer may fire up to 5 % early.
        QCOMPARE(timer.timerType(), Qt::PreciseTimer);
        QVERIFY(!timer.isActive());

        bool activeWhileUp = false;
        bool closedByTheTick = false;
        Steps steps;
        steps.When(IdleAfter(dialog, probe, 2), [&] {
            activeWhileUp = timer.isActive();
            dialog.cancelButton()->click();
            // The tick the timer would give within the second, given at once.
            emit dialog.ticks().ticked();
            closedByTheTick = !dialog.isVisible();
        });
        ArmDeadline(dialog);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(steps.taken(), steps.count());
        QVERIFY(activeWhileUp);
        QVERIFY(closedByTheTick);
        QVERIFY(!timer.isActive());
    }

    void windowMessagesWaitIsModalOverTheWindow() {
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());
        ScriptedPrompter prompter;
        GuiContext context{prompter, emulator_->library(), SystemClock(), {}, "Vonnet"};
        QWidget window;
        WindowMessages messages(&window, context);
        QString title;
        bool found = false;
        bool modal = false;
        QWidget* parent = nullptr;
        bool closedByTheTick = false;
        Steps steps;
        steps.When(
            [&] {
                const auto* dialog = window.findChild<WaitUnitDialog*>();
                return dialog != nullptr && dialog->isVisible() && !dialog->polling();
            },
            [&] {
                auto* dialog = window.findChild<WaitUnitDialog*>();
                found = true;
                title = dialog->windowTitle();
                modal = dialog->isModal();
                parent = dialog->parentWidget();
                dialog->cancelButton()->click();
                // The tick the window's timer would give within the second, given at once.
                emit dialog->ticks().ticked();
                closedByTheTick = !dialog->isVisible();
            });
        // A dialog that was never found is ended by its deadline, failing below.
        QTimer::singleShot(kDeadlineMs, &window, [&window] {
            if (auto* dialog = window.findChild<WaitUnitDialog*>()) {
                dialog->done(kForcedEnd);
            }
        });
        QCOMPARE(messages.WaitForUnit("待機"), 0u);
        QVERIFY(found);
        QCOMPARE(title, QStringLiteral("待機"));
        QVERIFY(modal);
        QCOMPARE(parent, &window);
        QVERIFY(closedByTheTick);
        QVERIFY(prompter.boxes.empty());
    }

    // In the rows with question set, answer is what the scripted box returns and expected what
    // Confirm makes of it. In the message rows expected is not checked, as ShowMessage gives no
    // answer to compare.
    void windowMessagesBoxes_data() {
        QTest::addColumn<bool>("question");
        QTest::addColumn<uint>("style");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expected");
        QTest::newRow("copy confirmation, Yes") << true << kConfirmStyle << kIdYes << true;
        QTest::newRow("copy confirmation, No") << true << kConfirmStyle << kIdNo << false;
        QTest::newRow("anything but Yes is no") << true << kConfirmStyle << kIdCancel << false;
        QTest::newRow("channel write question, Yes") << true << kQuestionStyle << kIdYes << true;
        QTest::newRow("warning") << false << unsigned(MessageStyle::Warning) << 0 << false;
        QTest::newRow("plain message") << false << unsigned(MessageStyle::Plain) << 0 << false;
    }
    void windowMessagesBoxes() {
        QFETCH(bool, question);
        QFETCH(uint, style);
        QFETCH(int, answer);
        QFETCH(bool, expected);
        ParentRecordingPrompter prompter;
        // Set before the call, as the box takes its answer from the script the moment it is shown.
        prompter.script.answers = {answer};
        GuiContext context{prompter, emulator_->library(), SystemClock(), {}, "Vonnet"};
        QWidget window;
        WindowMessages messages(&window, context);
        QCOMPARE(messages.window(), &window);

        const std::string text = "設定履歴 LX-900NW(009C0001)の内容を…";
        if (question) {
            QCOMPARE(messages.Confirm(text, "Vonnet - 確認", style), expected);
        } else {
            // The row holds the style as a plain number and it is cast back here; the check below
            // then sees whether the same number reaches the prompter.
            messages.ShowMessage(text, "Vonnet - 確認", static_cast<MessageStyle>(style));
        }
        QCOMPARE(prompter.script.boxes.size(), std::size_t{1});
        QCOMPARE(ToQt(prompter.script.boxes[0].text), ToQt(text));
        QCOMPARE(ToQt(prompter.script.boxes[0].caption), QStringLiteral("Vonnet - 確認"));
        QCOMPARE(prompter.script.boxes[0].style, style);
        // Exactly one box, shown over the window that WindowMessages was made with.
        QCOMPARE(prompter.parents, std::vector<QWidget*>{&window});
    }

  private:
    std::unique_ptr<vonnet::test::EmulatorLink> emulator_;
};

}  // namespace vonnet::gui::test

// Makes the application object that the widgets, timers and event loops above need, then runs the
// test slots one after another.
QTEST_MAIN(vonnet::gui::test::WaitUnitDialogTest)
#include "WaitUnitDialogTest.moc"
