// The wait window against the emulator's USB library: the first look before any window, a
// unit plugged in while it is open, Cancel taking effect at the first tick with no poll, the
// one-second rhythm of the polls, and WindowMessages, which the windows speak through.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "EmulatorLink.h"
#include "ListingProbe.h"
#include "ScriptedPrompter.h"
#include "app/StringTable.h"
#include "common/QtText.h"
#include "common/WindowMessages.h"
#include "wait/WaitUnitDialog.h"

namespace vonnet::gui::test {

namespace {

// Every run of a dialog is ended by force after this long: a test fails, it never hangs.
constexpr int kDeadlineMs = 10000;
// Any value other than QDialog::Rejected (0) and QDialog::Accepted (1) will do here: a run ended
// by the deadline then fails the check of exec()'s result and can't pass as a cancel.
constexpr int kForcedEnd = -1;

constexpr int kWaitMessageId = 2108;

// When, on the probe's clock, the watched widget was first shown; -1 for never.
class ShowSpy : public QObject {
  public:
    // Install the spy before exec(), or the show it waits for has already passed. The spy has no
    // parent and is declared after the dialog in the tests, so it is destroyed first, and Qt drops
    // a destroyed filter from the watched widget.
    ShowSpy(QWidget& widget, const ListingProbe& probe) : probe_(probe) {
        widget.installEventFilter(this);
    }
    qint64 shownAtMs = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A widget can receive more than one Show event; the test on shownAtMs keeps the time of
        // the first and ignores later ones.
        if (event->type() == QEvent::Show && shownAtMs < 0) {
            shownAtMs = probe_.nowMs();
        }
        // The base class answers false, so the event still reaches the widget and the window
        // behaves as if it were not watched.
        return QObject::eventFilter(watched, event);
    }

  private:
    const ListingProbe& probe_;
};

// Call this before exec(), which blocks the test until the dialog ends; the timer then fires
// inside exec()'s own event loop. The dialog is also the timer's context object, so a dialog
// destroyed earlier takes the pending call with it and the captured reference is not used after
// its end.
void ArmDeadline(QDialog& dialog) {
    QTimer::singleShot(kDeadlineMs, &dialog, [&dialog] { dialog.done(kForcedEnd); });
}

// The data table carries these as int, so the test casts the value back before it switches on it.
enum class CancelBy { Button, EscapeKey, CloseBox };

// The box calls, with the window they were shown over.
class ParentRecordingPrompter final : public Prompter {
  public:
    int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                   unsigned style) override {
        // One entry per MessageBox call, in call order. The two other calls are passed on without
        // noting their parent.
        parents.push_back(parent);
        return script.MessageBox(parent, text, caption, style);
    }
    std::optional<std::string> OpenFileName(QWidget* parent,
                                            const OpenFileRequest& request) override {
        return script.OpenFileName(parent, request);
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
        // The DC is plugged first and the AW second, yet index 1 is expected: the kind of unit
        // decides, not the order of plugging.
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
            // Plug answers the serial of the new unit, and 0 when it failed. The serials are kept
            // in the order of models, so the expected index fits both lists.
            serials.push_back(emulator_->Plug(static_cast<emu::Model>(model)));
            QVERIFY2(serials.back() != 0, emulator_->error().c_str());
        }
        const std::uint32_t wanted = serials[static_cast<std::size_t>(expected)];

        ListingProbe probe(emulator_->library());
        WaitUnitDialog dialog(probe, "Vonnet");
        const ShowSpy spy(dialog, probe);
        ArmDeadline(dialog);
        // exec() must answer by itself here, without the event loop having to run a tick. The
        // serial, the stored result and the spy below show that the unit was taken and no window
        // appeared.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.serial(), wanted);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(spy.shownAtMs, qint64{-1});
        // The first look alone: no worker was started.
        QCOMPARE(probe.looks().size(), std::size_t{1});

        ScriptedPrompter prompter;
        // The second half asks the same question through WindowMessages, with the units still
        // plugged. It uses the emulator's library directly, since the looks were already counted
        // above.
        GuiContext context{prompter, emulator_->library(), SystemClock(), {}, "Vonnet"};
        QWidget window;
        WindowMessages messages(&window, context);
        QCOMPARE(messages.WaitForUnit("Vonnet"), wanted);
    }

    void unitPluggedWhileOpenEndsWithOk_data() {
        QTest::addColumn<QString>("caption");
        // Both rows expect the title exactly as given. The empty one makes sure that no default
        // title is put in its place.
        QTest::newRow("the main window's title") << QStringLiteral("Vonnet - 設定コピー");
        QTest::newRow("the channel dialogs' empty caption") << QString();
    }
    void unitPluggedWhileOpenEndsWithOk() {
        QFETCH(QString, caption);
        // Listed, but no copy takes it: the wait must go on past it.
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());

        ListingProbe probe(emulator_->library());
        WaitUnitDialog dialog(probe, FromQt(caption));
        // The values are gathered in the timer's callback and checked after exec() has returned,
        // because a failing QVERIFY inside the lambda would leave only the lambda. The defaults
        // are values the checks reject, so a callback that never ran shows up as a failure.
        struct Seen {
            bool visible = false;
            bool modal = false;
            QString title;
            QString message;
            int barMinimum = -1;
            int barMaximum = -1;
            bool cancelEnabled = false;
            std::size_t looks = 0;
        } seen;
        std::uint32_t plugged = 0;
        qint64 pluggedAtMs = -1;
        // Armed before exec() and run by its event loop. 1300 ms lies between the ticks at about
        // 1000 and 2000 ms, so the poll of the first tick should be over and the next one is still
        // some 700 ms away when the unit is plugged.
        QTimer::singleShot(1300, &dialog, [&] {
            seen.visible = dialog.isVisible();
            seen.modal = dialog.isModal();
            seen.title = dialog.windowTitle();
            // A missing label or bar leaves the default in seen, so the test fails at a comparison
            // instead of crashing on a null pointer.
            if (const auto* label = dialog.findChild<QLabel*>()) {
                seen.message = label->text();
            }
            if (const auto* bar = dialog.findChild<QProgressBar*>()) {
                seen.barMinimum = bar->minimum();
                seen.barMaximum = bar->maximum();
            }
            seen.cancelEnabled = dialog.cancelButton()->isEnabled();
            seen.looks = probe.looks().size();
            plugged = emulator_->Plug(emu::Model::LX900NW);
            // Read after Plug has returned, so the time it takes to plug a unit does not count
            // against the limit on finding it.
            pluggedAtMs = probe.nowMs();
        });
        ArmDeadline(dialog);
        const int result = dialog.exec();
        // Taken directly after exec(), before any check can add to the measured time.
        const qint64 endedAtMs = probe.nowMs();

        QVERIFY(seen.visible);
        QVERIFY(seen.modal);
        QCOMPARE(seen.title, caption);
        QCOMPARE(seen.message, ToQt(LoadResString(kWaitMessageId)));
        // A busy indicator: a bar without a known end.
        QCOMPARE(seen.barMinimum, 0);
        QCOMPARE(seen.barMaximum, 0);
        QVERIFY(seen.cancelEnabled);
        // The first look, the window's first poll at once and the poll of the first tick.
        QVERIFY2(seen.looks >= 2 && seen.looks <= 3, QByteArray::number(qulonglong(seen.looks)));
        QVERIFY2(plugged != 0, emulator_->error().c_str());

        QCOMPARE(result, int(QDialog::Accepted));
        // Two units are listed by now; the answer has to be the one plugged last, not the LX-900C
        // that was there from the start.
        QCOMPARE(dialog.serial(), plugged);
        QVERIFY(!dialog.isVisible());
        // Found at the first poll after the unit was listed: the next tick, or the one after
        // when a poll was under way as it was plugged.
        QVERIFY2(endedAtMs - pluggedAtMs <= 2200, QByteArray::number(endedAtMs - pluggedAtMs));
        // The probe counts looks that overlap, so 1 means that no poll began while another was
        // still running.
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
        // The LX-900C keeps the library's list from being empty, yet it can't end the wait, so
        // only the cancel can.
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());

        ListingProbe probe(emulator_->library());
        WaitUnitDialog dialog(probe, "Vonnet");
        qint64 cancelledAtMs = -1;
        bool disabledAtOnce = false;
        bool openAfterCancel = false;
        bool closeRefused = false;
        // At 300 ms the window's first poll, which has no added delay, should be over and the
        // first tick is still ahead: the dialog is idle when it is cancelled.
        QTimer::singleShot(300, &dialog, [&] {
            switch (static_cast<CancelBy>(how)) {
                case CancelBy::Button:
                    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
                    break;
                case CancelBy::EscapeKey:
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    break;
                case CancelBy::CloseBox:
                    // close() answers false when the window ignores the close event. The dialog
                    // has to do that, as it stays open until the next tick.
                    closeRefused = !dialog.close();
                    break;
            }
            // These reads follow the click, key or close call in the same callback, with no return
            // to the event loop between them. They show what the cancel did at once: the button is
            // disabled and the window still open.
            cancelledAtMs = probe.nowMs();
            disabledAtOnce = !dialog.cancelButton()->isEnabled();
            openAfterCancel = dialog.isVisible();
        });
        ArmDeadline(dialog);
        const int result = dialog.exec();
        const qint64 endedAtMs = probe.nowMs();

        // Still -1 if the callback never ran, in which case the times below would mean nothing.
        QVERIFY(cancelledAtMs >= 0);
        QVERIFY(disabledAtOnce);
        QVERIFY(openAfterCancel);
        if (static_cast<CancelBy>(how) == CancelBy::CloseBox) {
            QVERIFY(closeRefused);
        }
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dialog.serial(), 0u);
        // Closed by the tick that follows, not at once and not a second tick later.
        const qint64 closing = endedAtMs - cancelledAtMs;
        // With the cancel at about 300 ms and the tick at about 1000, closing is near 700. Closing
        // at once would give about 0, and waiting for the second tick about 1700; both are outside
        // the limits.
        QVERIFY2(closing >= 400 && closing <= 1300, QByteArray::number(closing));
        // That tick started no poll.
        for (const Look& look : probe.looks()) {
            // A look that started after the cancel would mean that the closing tick had polled
            // first.
            QVERIFY(look.startMs < cancelledAtMs);
        }
    }

    void pollsFollowTheOneSecondTicks() {
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());
        ListingProbe probe(emulator_->library());
        WaitUnitDialog dialog(probe, "Vonnet");
        // 3500 ms is halfway between the third and the fourth tick, so a timer that runs somewhat
        // late or early does not change the count. The fourth tick then closes the dialog without
        // a poll.
        QTimer::singleShot(3500, &dialog, [&dialog] { dialog.cancelButton()->click(); });
        ArmDeadline(dialog);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));

        const std::vector<Look> looks = probe.looks();
        // The first look, the window's first poll, and one poll at each of the ticks at 1, 2
        // and 3 seconds.
        QVERIFY2(looks.size() >= 4 && looks.size() <= 5,
                 QByteArray::number(qulonglong(looks.size())));
        QCOMPARE(probe.maxAtOnce(), 1);
        // Starts at 2 because the first two looks are not a tick apart: the window's first poll
        // follows the first look directly. With starts near 0, 0, 1000, 2000 and 3000 ms, the gaps
        // checked are the three of about 1000.
        for (std::size_t i = 2; i < looks.size(); ++i) {
            const qint64 gap = looks[i].startMs - looks[i - 1].startMs;
            // 900 rather than 1000 leaves room for the jitter of the timer and of the start of a
            // poll. There is no upper limit, as a loaded machine may be late.
            QVERIFY2(gap >= 900, QByteArray::number(gap));
            QVERIFY(looks[i].startMs >= looks[i - 1].endMs);
        }
    }

    void cancelWaitsForTheRunningPoll() {
        // Every look takes 1.3 s: the first one holds the window back, the window's first
        // poll runs over the tick at one second.
        ListingProbe probe(emulator_->library(), std::chrono::milliseconds{1300});
        WaitUnitDialog dialog(probe, "Vonnet");
        const ShowSpy spy(dialog, probe);
        bool pollRunningAtCancel = false;
        bool disabledAtOnce = false;
        // Cancel while the window's first poll is under way.
        QTimer cancelling;
        // A short interval finds the running poll soon after it starts, well within its 1.3 s.
        cancelling.setInterval(10);
        connect(&cancelling, &QTimer::timeout, &dialog, [&] {
            // One look alone is the first one, made before the window. From the second on it is a
            // poll of the window, and looking() tells that it has not ended yet.
            if (probe.looks().size() < 2 || !probe.looking()) {
                return;
            }
            // Stopped before the click, so that the cancel happens once and later timeouts can't
            // overwrite what was noted.
            cancelling.stop();
            pollRunningAtCancel = true;
            dialog.cancelButton()->click();
            disabledAtOnce = !dialog.cancelButton()->isEnabled();
        });
        cancelling.start();
        ArmDeadline(dialog);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        const qint64 endedAtMs = probe.nowMs();

        const std::vector<Look> looks = probe.looks();
        // Neither the tick that fell into the running poll nor the one that closed the window
        // started a third look.
        QCOMPARE(looks.size(), std::size_t{2});
        // The window may appear only after the first look has ended without a unit.
        QVERIFY(spy.shownAtMs >= looks[0].endMs);
        QVERIFY(pollRunningAtCancel);
        QVERIFY(disabledAtOnce);
        QCOMPARE(probe.maxAtOnce(), 1);
        // Closed at the first tick after the poll had ended.
        const qint64 afterPoll = endedAtMs - looks[1].endMs;
        // The window's poll runs from about 1300 to 2600 ms and its ticks fall near 2300 and 3300.
        // The first tick finds the poll still running, the second closes the window, about 700 ms
        // after the poll. A negative value would mean that the dialog had closed over a running
        // poll.
        QVERIFY2(afterPoll >= 0 && afterPoll <= 1100, QByteArray::number(afterPoll));
        QCOMPARE(dialog.serial(), 0u);
    }

    void windowMessagesWaitIsModalOverTheWindow() {
        QVERIFY2(emulator_->Plug(emu::Model::LX900C) != 0, emulator_->error().c_str());
        ScriptedPrompter prompter;
        GuiContext context{prompter, emulator_->library(), SystemClock(), {}, "Vonnet"};
        QWidget window;
        WindowMessages messages(&window, context);
        QString title;
        bool found = false;
        // WaitForUnit makes its dialog itself and blocks until it ends, so the test can reach it
        // only from a timer and only as a child of the window. Finding it there also proves which
        // window it belongs to.
        QTimer::singleShot(300, &window, [&] {
            auto* dialog = window.findChild<WaitUnitDialog*>();
            if (dialog == nullptr) {
                return;
            }
            found = true;
            title = dialog->windowTitle();
            dialog->cancelButton()->click();
        });
        // A dialog that was never found is ended by its deadline, failing below.
        QTimer::singleShot(kDeadlineMs, &window, [&window] {
            // Looked up again when the deadline fires, since the dialog may be gone by then; in
            // that case nothing is done.
            if (auto* dialog = window.findChild<WaitUnitDialog*>()) {
                dialog->done(kForcedEnd);
            }
        });
        // 0 is the answer of a wait that found no unit. It does not tell who ended the wait, which
        // is why found is checked as well.
        QCOMPARE(messages.WaitForUnit("待機"), 0u);
        QVERIFY(found);
        QCOMPARE(title, QStringLiteral("待機"));
        // The wait has a window of its own and must not go through the prompter's message boxes.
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
