// DlgChangeRemoteFreq on the emulator: its controls, and Start giving the remote unit in
// optical contact its new channel, with no base unit, and with attempts that fail.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QValidator>
#include <map>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "gui/common/UpDownControl.h"
#include "gui/dialogs/DlgChangeRemoteFreq.h"

namespace vonnet::gui::test {

namespace {

// Which of the four controls are enabled, as "edit spin start close" with 1 or 0 each.
QString EnabledStates(const DlgChangeRemoteFreq& dialog) {
    QString states;
    // The element type is spelled out because the four controls are of different classes, from
    // which a braced list could not deduce a common one. The order gives the digits: "1110" means
    // that the close button alone is disabled.
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{dialog.channelEdit(), dialog.channelSpin(),
                                               dialog.startButton(), dialog.closeButton()}) {
        states += control->isEnabled() ? '1' : '0';
    }
    return states;
}

QStringList Labels(const QWidget& dialog) {
    QStringList labels;
    // Searches nested children too, in the order of the child lists, so the texts are compared in
    // the order in which the dialog holds its labels.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels << label->text();
    }
    return labels;
}

}  // namespace

class DlgChangeRemoteFreqTest : public QObject {
    Q_OBJECT

  private slots:
    // The context is made from the prompter and the emulator, so both must exist before the
    // dialog. The window is exposed before any click or key is sent.
    void init() {
        emulator_ = std::make_unique<vonnet::test::EmulatorLink>();
        QVERIFY2(emulator_->ok(), emulator_->error().c_str());
        prompter_ = std::make_unique<ScriptedPrompter>();
        dialog_ = std::make_unique<DlgChangeRemoteFreq>(MakeContext(*prompter_, *emulator_));
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    }

    // The dialog is destroyed before the objects its context was made from.
    void cleanup() {
        dialog_.reset();
        prompter_.reset();
        emulator_.reset();
    }

    void texts() {
        QCOMPARE(dialog_->windowTitle(), QString("子機の周波数チャンネルを変更します。"));
        QCOMPARE(Labels(*dialog_),
                 (QStringList{"周波数チャンネルを変更したい子機と光通信できる状態に"
                              "してから[開始]ボタンを押して下さい。",
                              "新しい周波数チャンネル"}));
        QCOMPARE(dialog_->startButton()->text(), QString("開始"));
        QCOMPARE(dialog_->closeButton()->text(), QString("閉じる"));
        QVERIFY(dialog_->channelEdit()->text().isEmpty());
        // The length limit is what refuses a third digit; "123" leaves "12".
        QCOMPARE(dialog_->channelEdit()->maxLength(), 2);
        QCOMPARE(EnabledStates(*dialog_), QString("1111"));
    }

    void channelEditTakesTwoDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two digits") << "42"
                                    << "42";
        QTest::newRow("a third digit is refused") << "123"
                                                  << "12";
        // Each key is judged by itself: "a", "-" and "x" are dropped and the 7 between them stays.
        QTest::newRow("letters and signs are refused") << "a-7x"
                                                       << "7";
        QTest::newRow("blank") << " "
                               << "";
    }
    void channelEditTakesTwoDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        dialog_->channelEdit()->setFocus();
        // Sends the text key by key, as a user would, so that each character passes the edit's
        // input check.
        QTest::keyClicks(dialog_->channelEdit(), typed);
        QCOMPARE(dialog_->channelEdit()->text(), shown);
    }

    void upDownStepsTheNumberInTheEdit_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("after");
        // An empty box counts as 0, so two steps up give 2.
        QTest::newRow("empty box starts at 0") << "" << 2 << 0 << "2";
        QTest::newRow("from the typed number") << "41" << 1 << 0 << "42";
        // Three steps from 98 stop at 99; the number does not wrap round to 0.
        QTest::newRow("stops at 99") << "98" << 3 << 0 << "99";
        QTest::newRow("stops at 0") << "1" << 0 << 3 << "0";
        // A step that cannot go lower still writes the number, so the empty box then shows 0.
        QTest::newRow("down from an empty box") << "" << 0 << 1 << "0";
    }
    void upDownStepsTheNumberInTheEdit() {
        QFETCH(QString, before);
        QFETCH(int, ups);
        QFETCH(int, downs);
        QFETCH(QString, after);
        QCOMPARE(dialog_->channelSpin()->minimum(), 0);
        QCOMPARE(dialog_->channelSpin()->maximum(), 99);
        // Sets the starting text directly, since this test is about the arrows and not about
        // typing.
        dialog_->channelEdit()->setText(before);
        for (int i = 0; i < ups; ++i) {
            QTest::mouseClick(dialog_->channelSpin()->upButton(), Qt::LeftButton);
        }
        for (int i = 0; i < downs; ++i) {
            QTest::mouseClick(dialog_->channelSpin()->downButton(), Qt::LeftButton);
        }
        QCOMPARE(dialog_->channelEdit()->text(), after);
    }

    void remoteUnitGetsTheNewChannel_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("channel");
        QTest::newRow("typed") << "12" << 0 << 12;
        // Start accepts an empty box and sends channel 0; it is not reported as missing input.
        QTest::newRow("left empty is channel 0") << "" << 0 << 0;
        // The arrow changes the same text that Start reads: 97 typed and one step up give 98.
        QTest::newRow("by the up-down control") << "97" << 1 << 98;
    }
    void remoteUnitGetsTheNewChannel() {
        QFETCH(QString, typed);
        QFETCH(int, ups);
        QFETCH(int, channel);
        // The remote unit starts on channel 3, which none of the rows expects afterwards, so a
        // Start that changed nothing would be noticed.
        const std::uint32_t serial = emulator_->Plug(
            emu::Model::LX900NW, {"--remote", "LX-911,serial=B80123,name=ABC,number=5,channel=3"});
        QVERIFY2(serial != 0, emulator_->error().c_str());
        dialog_->channelEdit()->setFocus();
        QTest::keyClicks(dialog_->channelEdit(), typed);
        for (int i = 0; i < ups; ++i) {
            QTest::mouseClick(dialog_->channelSpin()->upButton(), Qt::LeftButton);
        }
        QStringList statesAtBoxes;
        prompter_->onBox = [&](const ShownBox&) { statesAtBoxes << EnabledStates(*dialog_); };

        QTest::mouseClick(dialog_->startButton(), Qt::LeftButton);

        // These boxes have an empty caption, hence the two bars in a row, although the context's
        // caption is "Vonnet".
        QCOMPARE(Boxes(*prompter_), QStringList{"成功||0"});
        // A single entry: one box was shown, with all four controls disabled while it was up.
        QCOMPARE(statesAtBoxes, QStringList{"0000"});
        QCOMPARE(EnabledStates(*dialog_), QString("1111"));
        // Asks the emulator what the remote unit now holds. The channel is the new one, while the
        // name and number are still those given when it was plugged in.
        QCOMPARE(ToQt(emulator_->DumpLine(serial, "remote in optical contact: ")),
                 QString("LX-911 00B80123, name \"ABC\", number 5, channel %1, band 0, "
                         "registered 1 time(s)")
                     .arg(channel));
    }

    void controlDisabledBeforeStartStaysDisabled() {
        emulator_->Plug(emu::Model::LX900AW, {"--remote", "LX-912,name=X"});
        dialog_->closeButton()->setEnabled(false);
        dialog_->OnStart();
        QCOMPARE(Boxes(*prompter_), QStringList{"成功||0"});
        // OnStart() puts back the state it found for each control, so the close button stays
        // disabled.
        QCOMPARE(EnabledStates(*dialog_), QString("1110"));
        // Nor can Escape or the close box close the dialog while "閉じる" is disabled.
        dialog_->reject();
        QVERIFY(dialog_->isVisible());
        // With the button enabled again the same dialog closes, so it was the button's state that
        // held it open.
        dialog_->closeButton()->setEnabled(true);
        QTest::mouseClick(dialog_->closeButton(), Qt::LeftButton);
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(dialog_->result(), int{QDialog::Rejected});
    }

    void noBaseUnitIsReportedAfterTheWait() {
        // Nothing connected: the wait window shows, and is cancelled.
        QStringList statesAtBoxes;
        prompter_->onBox = [&](const ShownBox&) { statesAtBoxes << EnabledStates(*dialog_); };
        // Set up before OnStart(), which does not return until the wait is over. No onShown is
        // needed; it just presses Cancel.
        const WaitCanceller canceller(15000);

        dialog_->OnStart();

        QVERIFY(canceller.shown());
        QVERIFY2(!canceller.forced(), "Cancel did not end the wait");
        QVERIFY(canceller.title().empty());
        // Here a cancelled wait is reported as no base unit found, whereas the read in
        // DlgChangeBaseFreqAndBand ends silently.
        QCOMPARE(Boxes(*prompter_), QStringList{"子機と光通信するための親機が見つかりません。||0"});
        QCOMPARE(statesAtBoxes, QStringList{"0000"});
        QCOMPARE(EnabledStates(*dialog_), QString("1111"));
    }

    void failingAttemptShowsItsResult_data() {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("shown");
        // An empty remote means that the base unit is plugged in with nothing in optical contact.
        // It gives the same -2 as a refused EISET.
        QTest::newRow("nothing in optical contact") << "" << QStringList() << "失敗(-2)";
        QTest::newRow("EISET refused")
            << "LX-911,name=A" << QStringList{"status", "EISET", "5", "3"} << "失敗(-2)";
        // 251 is the first number above the limit, so the row tests the edge itself.
        QTest::newRow("number above 250")
            << "LX-911,name=A,number=251" << QStringList() << "失敗(-12)";
        // The one row in which the attempt gets as far as EIREG.
        QTest::newRow("EIREG refused")
            << "LX-911,name=A" << QStringList{"status", "EIREG", "5", "2"} << "失敗(-19)";
    }
    void failingAttemptShowsItsResult() {
        QFETCH(QString, remote);
        QFETCH(QStringList, fault);
        QFETCH(QString, shown);
        std::vector<std::string> options;
        // Without a remote the options stay empty and the unit is plugged in alone.
        if (!remote.isEmpty()) {
            options = {"--remote", FromQt(remote)};
        }
        const std::uint32_t serial = emulator_->Plug(emu::Model::LX900GSM, options);
        QVERIFY2(serial != 0, emulator_->error().c_str());
        // Rows without a fault leave the unit answering normally; their failure comes from the
        // remote unit or its absence.
        if (!fault.isEmpty()) {
            std::vector<std::string> args;
            for (const QString& arg : fault) {
                args.push_back(FromQt(arg));
            }
            QVERIFY2(emulator_->Fault(serial, args), emulator_->error().c_str());
        }
        QTest::keyClicks(dialog_->channelEdit(), "7");
        QStringList statesAtBoxes;
        prompter_->onBox = [&](const ShownBox&) { statesAtBoxes << EnabledStates(*dialog_); };

        dialog_->OnStart();

        QCOMPARE(Boxes(*prompter_), QStringList{shown + "||0"});
        QCOMPARE(statesAtBoxes, QStringList{"0000"});
        QCOMPARE(EnabledStates(*dialog_), QString("1111"));
        // Shows how far the attempt went: the -19 case sends EIREG once, while the -2 and -12
        // cases stop before it and leave the registration untouched.
        QCOMPARE(emulator_->Exchanges(serial, "EIREG"), shown == "失敗(-19)" ? 1 : 0);
    }

  private:
    // Declared in the order of use, so that destruction in reverse takes the dialog first.
    std::unique_ptr<vonnet::test::EmulatorLink> emulator_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<DlgChangeRemoteFreq> dialog_;
};

}  // namespace vonnet::gui::test

QTEST_MAIN(vonnet::gui::test::DlgChangeRemoteFreqTest)
#include "DlgChangeRemoteFreqTest.moc"
