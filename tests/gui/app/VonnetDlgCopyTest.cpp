// Start in the main window against emulated base units: the wait, the confirmation with and
// without the caution, No writing nothing, Yes writing and reporting the copy, a unit that
// goes away mid-copy, and the four controls given back after every outcome.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "core/app/CopyFlow.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/protocol/Clock.h"
#include "gui/app/VonnetDlg.h"
#include "gui/common/QtText.h"
#include "gui/wait/WaitUnitDialog.h"
#include "tests/emulator/EmulatorLink.h"
#include "tests/gui/support/ScriptedPrompter.h"

namespace vonnet::gui::test {

namespace {

// Bits 17 to 23 hold 78 (0x9C >> 1), the number kNwSerial puts there for the same model. init
// checks this serial after loading LX-900NW.dat, and the expected questions are built from it, so
// it has to change together with the sample.
constexpr std::uint32_t kNwHistorySerial = 0x509C1234;

// The commands the unit answered whose names start with W: the writes.
std::vector<std::string> Writes(vonnet::test::EmulatorLink& emulator, std::uint32_t serial) {
    const std::string dump = emulator.Dump(serial);
    // A dump that cannot be taken must not read as a unit that was written nothing.
    if (dump.empty()) {
        // Standing where a command name would, this entry makes the comparison with an empty list
        // fail and prints the emulator's error.
        return {"(no dump: " + emulator.error() + ")"};
    }
    // Splitting on whitespace keeps the line's order and its repeats, so a command written twice
    // is listed twice.
    std::istringstream words(vonnet::test::EmulatorLink::LineOf(dump, "exchanges:"));
    std::vector<std::string> writes;
    for (std::string word; words >> word;) {
        if (word.starts_with("W")) {
            writes.push_back(word);
        }
    }
    return writes;
}

}  // namespace

// Qt Test runs init before and cleanup after each data row, so a row starts with its own emulator
// and a window already holding the LX-900NW history. A test plugs a unit, queues the prompter's
// answers, calls StartCopy, which returns once the copy has ended, and then reads the recorded
// boxes, the unit's exchanges and the controls.
class VonnetDlgCopyTest : public QObject {
    Q_OBJECT

  private:
    // The window is given the prompter and the emulator's library by reference, so both are
    // declared before it: members are destroyed in reverse order.
    std::unique_ptr<vonnet::test::EmulatorLink> emulator_;
    ScriptedPrompter prompter_;
    std::unique_ptr<CVonnetDlg> window_;

    CVonnetDlg& Window() { return *window_; }
    // Order: path box, browse, load, start. Tests take this before and after StartCopy, so the
    // copy has to give back the states it found, not simply enable everything.
    std::vector<bool> Enabled() {
        return {Window().pathBox()->isEnabled(), Window().browseButton()->isEnabled(),
                Window().loadButton()->isEnabled(), Window().startButton()->isEnabled()};
    }
    void LoadNwHistory() {
        Window().pathBox()->setText(ToQt(Sample("LX-900NW.dat")));
        Window().LoadHistoryFromEdit();
        QCOMPARE(Window().history().GetHistorySerial(), kNwHistorySerial);
    }
    std::string Title() { return FromQt(Window().windowTitle()); }

  private slots:
    void init() {
        // The emulator comes first because the window takes its library; if it fails to start, the
        // set-up ends here with its error.
        emulator_ = std::make_unique<vonnet::test::EmulatorLink>();
        QVERIFY2(emulator_->ok(), emulator_->error().c_str());
        // The prompter outlives a single row, so it is replaced; answers or boxes left from the
        // row before would otherwise reach this one.
        prompter_ = ScriptedPrompter();
        window_ = std::make_unique<CVonnetDlg>(
            GuiContext{prompter_, emulator_->library(), SystemClock(), std::string(), "Vonnet"});
        Window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window()));
        LoadNwHistory();
        // Loading must be silent, so that boxes[0] in the tests is the copy's own first box.
        QVERIFY(prompter_.boxes.empty());
    }
    void cleanup() {
        // The window goes before the emulator; the other order would leave it with a library
        // already destroyed.
        window_.reset();
        emulator_.reset();
    }

    // The loaded history is an LX-900NW's, so a unit of another model brings the caution. The
    // caution also changes the expected style from 52 to 308 (52 + 0x100).
    void confirmationNamesBothUnits_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("caution");
        QTest::newRow("same model") << static_cast<int>(emu::Model::LX900NW) << false;
        QTest::newRow("other model") << static_cast<int>(emu::Model::LX900AW) << true;
        QTest::newRow("LX-900DC") << static_cast<int>(emu::Model::LX900DC) << true;
    }
    void confirmationNamesBothUnits() {
        QFETCH(int, model);
        QFETCH(bool, caution);
        const std::uint32_t serial = emulator_->Plug(static_cast<emu::Model>(model));
        QVERIFY2(serial != 0, emulator_->error().c_str());
        prompter_.answers = {kIdNo};
        const std::vector<bool> before = Enabled();
        Window().StartCopy();

        QCOMPARE(prompter_.boxes.size(), std::size_t{1});
        const ShownBox& box = prompter_.boxes[0];
        QCOMPARE(box.caption, Title());
        // With the caution, No is the default button (MB_DEFBUTTON2).
        QCOMPARE(box.style, caution ? 52u | 0x100u : 52u);
        const std::string path = Sample("LX-900NW.dat");
        // The text is compared twice: here with CopyQuestionText, below with one put together from
        // the string table, so that an error inside CopyQuestionText cannot serve as its own
        // expectation.
        QCOMPARE(ToQt(box.text), ToQt(CopyQuestionText(kNwHistorySerial, serial, path, 1)));
        const std::string unitModel(emu::ModelName(static_cast<emu::Model>(model)));
        const std::string head = FormatText(
            LoadResString(2226), {std::string_view("LX-900NW"), std::int64_t{kNwHistorySerial},
                                  std::string_view(unitModel), std::int64_t{serial}});
        const std::string file = "\n\n" + FormatText(LoadResString(2900), {std::string_view(path)});
        const std::string cautionText = "\n\n" + LoadResString(2227);
        QCOMPARE(ToQt(box.text), ToQt(caution ? head + file + cautionText : head + file));
        // Answered No: nothing was written.
        QCOMPARE(Writes(*emulator_, serial), std::vector<std::string>{});
        QCOMPARE(Enabled(), before);
    }

    void yesWritesAndReportsTheCopy() {
        const std::uint32_t serial = emulator_->Plug(emu::Model::LX900NW);
        QVERIFY2(serial != 0, emulator_->error().c_str());
        prompter_.answers = {kIdYes};
        const std::vector<bool> before = Enabled();
        Window().StartCopy();

        // The first box is the question, which takes the Yes; the second is the report.
        const QStringList boxes = BoxTexts(prompter_);
        QCOMPARE(boxes.size(), 2);
        // Read back and found alike: said under the success.
        QVERIFY2(boxes[1].startsWith(ToQt(CopySuccessText(serial) + "\n")), qPrintable(boxes[1]));
        // BoxTexts joins text, caption and style with bars, so this ending checks the window title
        // as caption and a style of 0.
        QVERIFY2(boxes[1].endsWith(ToQt("|" + Title() + "|0")), qPrintable(boxes[1]));
        QVERIFY2(boxes[1].contains(QStringLiteral("SETF")), qPrintable(boxes[1]));
        // Compares CopySuccessText with a literal, since the check above would accept whatever it
        // returns.
        QCOMPARE(ToQt(CopySuccessText(serial)),
                 ToQt("LX-900NW(" + FormatText("%08X", {std::int64_t{serial}}) +
                      ")に設定をコピーしました。"));
        const std::vector<std::string> writes = Writes(*emulator_, serial);
        for (const char* command : {"WUINF", "WSETF"}) {
            QVERIFY2(std::find(writes.begin(), writes.end(), command) != writes.end(), command);
            QVERIFY2(emulator_->Exchanges(serial, command) > 0, command);
        }
        QCOMPARE(Enabled(), before);
    }

    void unitGoneMidCopyShowsTheFailedCommand() {
        const std::uint32_t serial = emulator_->Plug(emu::Model::LX900NW);
        QVERIFY2(serial != 0, emulator_->error().c_str());
        // The fault needs the serial, so it follows the plug. Three requests are answered, here
        // WUINF, WSETF and WDTIM, before the unit disappears.
        QVERIFY2(emulator_->Fault(serial, {"unplug-after", "3"}), emulator_->error().c_str());
        prompter_.answers = {kIdYes};
        // With browse disabled beforehand the expected states are true, false, true, true; a copy
        // that enabled all four at its end would fail the last comparison.
        Window().browseButton()->setEnabled(false);
        const std::vector<bool> before = Enabled();
        Window().StartCopy();

        QCOMPARE(prompter_.boxes.size(), std::size_t{2});
        const ShownBox& failure = prompter_.boxes[1];
        // The failure carries the plain program name from GuiContext, unlike the question, whose
        // caption is the window title.
        QCOMPARE(failure.caption, std::string("Vonnet"));
        QCOMPARE(failure.style, 48u);
        // The LX-900NW's sequence has had three answers when its fourth request, WNETP, finds
        // the unit gone: the send is refused (1025), headline string 2193.
        QCOMPARE(
            ToQt(failure.text).section(QLatin1Char('\n'), 0, 1),
            ToQt(LoadResString(2193) + "\n" +
                 FormatText(LoadResString(2198), {std::string_view("WNETP"), std::int64_t{1025}})));
        QCOMPARE(
            ToQt(failure.text),
            QStringLiteral("送信エラー\n( WNETP = 1025 )\n\n機器には一部の設定だけが書き込まれて"
                           "います。\n書き込んだコマンド: WUINF, WSETF, WDTIM"));
        for (const ShownBox& box : prompter_.boxes) {
            QVERIFY(box.text != CopySuccessText(serial));
        }
        QCOMPARE(Enabled(), before);
    }

    void waitWindowFindsAUnitPluggedInLater() {
        std::uint32_t serial = 0;
        bool disabledDuringWait = false;
        // The watcher has to exist before StartCopy, which blocks while the wait window is open;
        // its timer fires inside that window's event loop. The action plugs a unit but leaves the
        // window open, so the wait must notice the unit and end by itself.
        ModalWatcher<WaitUnitDialog> wait([&](WaitUnitDialog&) {
            disabledDuringWait =
                !Window().pathBox()->isEnabled() && !Window().startButton()->isEnabled();
            serial = emulator_->Plug(emu::Model::LX900NW);
        });
        prompter_.answers = {kIdNo};
        Window().StartCopy();
        QVERIFY(wait.shown());
        // A forced end would mean that the 20 second deadline closed the window, not the unit's
        // arrival.
        QVERIFY(!wait.forced());
        QCOMPARE(FromQt(wait.title()), Title());
        QVERIFY(disabledDuringWait);
        QVERIFY2(serial != 0, emulator_->error().c_str());
        // Comparing the whole list also proves that the No was followed by no further box.
        QCOMPARE(BoxTexts(prompter_),
                 QStringList{
                     BoxText(CopyQuestionText(kNwHistorySerial, serial, Sample("LX-900NW.dat"), 1),
                             Title(), 52)});
        QCOMPARE(Enabled(), (std::vector<bool>{true, true, true, true}));
    }

    // Cancelling must end StartCopy without a question or a failure message, and with the controls
    // enabled again.
    void cancelledWaitSaysNothing() {
        ModalWatcher<WaitUnitDialog> wait(
            [](WaitUnitDialog& dialog) { dialog.cancelButton()->click(); });
        Window().StartCopy();
        QVERIFY(wait.shown());
        QVERIFY(!wait.forced());
        QCOMPARE(BoxTexts(prompter_), QStringList());
        QCOMPARE(Enabled(), (std::vector<bool>{true, true, true, true}));
    }
};

}  // namespace vonnet::gui::test

// Generates the main function, which creates the application object and runs the private slots as
// tests.
QTEST_MAIN(vonnet::gui::test::VonnetDlgCopyTest)
#include "VonnetDlgCopyTest.moc"
