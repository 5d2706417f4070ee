// The main window without a base unit: its controls and menu, loading histories into the
// settings list with every failure message, the file dialog, Start and the series window
// without a history, help.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AppTestSupport.h"
#include "core/base/ExceptionVNT.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/protocol/Clock.h"
#include "core/protocol/ExchangeTrace.h"
#include "gui/app/GuiStartup.h"
#include "gui/app/VonnetDlg.h"
#include "gui/common/QtText.h"
#include "gui/dialogs/DlgChangeBaseFreqAndBand.h"
#include "gui/dialogs/DlgChangeRemoteFreq.h"
#include "gui/dialogs/SeriesDialog.h"
#include "gui/grid/PropertyGridWidget.h"
#include "gui/wait/WaitUnitDialog.h"
#include "tests/gui/support/ScriptedPrompter.h"

namespace vonnet::gui::test {

namespace {

// No unit, and a count of every listing, so that a test can tell whether a wait began.
class CountingLibrary final : public CommLibrary {
  public:
    // Counted before the call is handed on, so an attempt counts whatever it returns. A test that
    // expects no search for units compares the count with 0.
    std::int32_t GetConnectNum(UnitSelector family) override {
        ++listings;
        return inner_.GetConnectNum(family);
    }
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override {
        ++listings;
        return inner_.GetSerial(serials, family);
    }
    // This and the calls below are handed on uncounted: opening, clearing, sending and receiving
    // are not a search for units.
    std::int32_t OpenUSBComm(std::uint32_t serial) override { return inner_.OpenUSBComm(serial); }
    std::int32_t CloseComm(std::uint32_t serial) override { return inner_.CloseComm(serial); }
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override {
        return inner_.ClearCommBuf(serial, direction);
    }
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override {
        return inner_.SendComm(serial, frame);
    }
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override {
        return inner_.RecvComm(serial, buffer, timeout);
    }

    // The wait polls on a worker thread.
    std::atomic<int> listings{0};

  private:
    // Supplies the answers of a library that finds no unit;
    // unpluggedLibraryFindsNoUnitAndOpensNoLink checks them one by one.
    UnpluggedCommLibrary inner_;
};

// The rows expected for both the LX-900NW and the LX-900AW. List comparison is sensitive to order,
// so these stand in the order of the grid's top-level rows.
const QStringList kWindowLabels{"機種",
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
const QStringList kDcLabels{"機種", "シリアル番号", "子機設定", "中継機設定"};
// Ten of the eleven rows above: the network group is the one left out.
const QStringList kMbsLabels{"機種",
                             "シリアル番号",
                             "親機設定",
                             "子機設定",
                             "中継機設定",
                             "時刻設定",
                             "Eメール設定",
                             "FTP設定",
                             "警報 / モニタリング設定",
                             "記録データ送信設定"};

// The code follows the table's sentence directly and the path stands on a line of its own, so code
// 9231 with /tmp/x.dat ends in "(9231)", a line break and "/tmp/x.dat".
std::string LoadFailedText(int code, const std::string& path) {
    return LoadResString(2224) +
           FormatText("(%d)\n%s", {std::int64_t{code}, std::string_view(path)});
}

// Binary mode keeps line ends and other bytes as they are. The stream closes on return, so the
// window can read the complete file straight afterwards.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened gives an empty string and no error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The LX-900NW sample without its DTIM section: it loads, and the list stops at the time
// group, which needs DTIM.
std::string WithoutDtim(const std::string& history) {
    const std::size_t begin = history.find("<DTIM>");
    const std::size_t end = history.find("</DTIM>");
    if (begin == std::string::npos || end == std::string::npos) {
        // Without both tags the history is returned unchanged; the test using it then gets the
        // full list and fails on its rows.
        return history;
    }
    // Both tags go along with what they enclose: "a<DTIM>x</DTIM>b" becomes "ab".
    return history.substr(0, begin) + history.substr(end + std::string("</DTIM>").size());
}

}  // namespace

// Each row gets a new window over one shared prompter and library, both reset in init. The window
// starts hidden and without a history; tests that look at visibility, modality or keys show it
// themselves. The temporary folder lasts for the whole run, so files written by one test are still
// there for the next and the names have to differ where that matters.
class VonnetDlgTest : public QObject {
    Q_OBJECT

  private:
    // The window refers to the prompter and the library, so they come before it. Because of that
    // reference a test can still change the prompter's answers and hooks after the window is made.
    ScriptedPrompter prompter_;
    CountingLibrary library_;
    std::unique_ptr<CVonnetDlg> window_;
    QTemporaryDir temp_;

    // Without an argument the help path is empty, the case emptyHelpPathIsMissing relies on. The
    // help tests that need a file build a second window with a path.
    GuiContext Context(std::string helpPath = {}) {
        return GuiContext{prompter_, library_, SystemClock(), std::move(helpPath), "Vonnet"};
    }
    CVonnetDlg& Window() { return *window_; }
    // The path box set and the load run, as after a browse.
    void Load(const std::string& path) {
        // The box is read-only, which bars typing but not setText.
        Window().pathBox()->setText(ToQt(path));
        Window().LoadHistoryFromEdit();
    }
    std::string Temp(const std::string& name) const { return FromQt(temp_.filePath(ToQt(name))); }
    // A control's place in the window's own coordinates.
    QRect InWindow(const QWidget* widget) {
        // Geometry is relative to a widget's parent. Mapping the corner to the window makes
        // controls with different parents comparable.
        return {widget->mapTo(window_.get(), QPoint(0, 0)), widget->size()};
    }

  private slots:
    void init() {
        prompter_ = ScriptedPrompter();
        // Reset before the window is made, so that a listing made by its constructor would be
        // counted too.
        library_.listings = 0;
        window_ = std::make_unique<CVonnetDlg>(Context());
    }
    void cleanup() { window_.reset(); }

    void captionIsNameAndVersion() {
        QCOMPARE(Window().windowTitle(), QStringLiteral("Vonnet Ver.1.03"));
        QVERIFY(!Window().windowIcon().isNull());
        // Other sizes may be present; the loop asks only for these three.
        const QList<QSize> sizes = ProgramIcon().availableSizes();
        for (const int side : {48, 128, 256}) {
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        }
    }

    void controlsCarryTheirTexts() {
        QStringList labels;
        // The captions are found by their text among all labels of the window, so their order and
        // their place in the layout do not matter here.
        for (const QLabel* label : Window().findChildren<QLabel*>()) {
            labels << label->text();
        }
        for (const char* text :
             {"親機に書き込む設定履歴ファイルを選択します。", "設定を書き込みます。", "設定一覧"}) {
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        }
        QCOMPARE(Window().browseButton()->text(), QStringLiteral("..."));
        QCOMPARE(Window().startButton()->text(), QStringLiteral("開始"));
        QCOMPARE(Window().loadButton()->text(), QStringLiteral("設定履歴ファイルを読み込む"));
        QCOMPARE(Window().closeButton()->text(), QStringLiteral("閉じる"));
        QCOMPARE(Window().helpButton()->text(), QStringLiteral("ヘルプ"));
        QCOMPARE(Window().placeholder()->text(), QStringLiteral("Static"));
        QVERIFY(Window().pathBox()->isReadOnly());
        QVERIFY(Window().pathBox()->text().isEmpty());
    }

    void hiddenButtonsStayHiddenAndTheListLiesOverThePlaceholder() {
        // isVisible is false for every child of a hidden window, so without showing it first the
        // checks for the hidden buttons would pass whatever their state.
        Window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window()));
        QVERIFY(!Window().loadButton()->isVisible());
        QVERIFY(!Window().closeButton()->isVisible());
        // The casts give the differently typed controls one element type, which a braced list in a
        // range loop needs.
        for (QWidget* shown : {static_cast<QWidget*>(Window().pathBox()),
                               static_cast<QWidget*>(Window().browseButton()),
                               static_cast<QWidget*>(Window().startButton()),
                               static_cast<QWidget*>(Window().helpButton()),
                               static_cast<QWidget*>(Window().settingsList())}) {
            QVERIFY2(shown->isVisible(), qPrintable(shown->metaObject()->className()));
        }
        QVERIFY(!Window().placeholder()->isEnabled());
        // Equal geometry means the list covers the placeholder exactly; the same comparison is
        // repeated after the resize, so the two have to move together.
        QCOMPARE(Window().settingsList()->geometry(), Window().placeholder()->geometry());

        // Left column: path box and browse side by side, Start under them, Help at the
        // bottom; the list to the right of all of them.
        const QRect path = InWindow(Window().pathBox());
        const QRect browse = InWindow(Window().browseButton());
        const QRect start = InWindow(Window().startButton());
        const QRect help = InWindow(Window().helpButton());
        const QRect list = InWindow(Window().settingsList());
        // QRect's right() and bottom() are the last pixel inside the rectangle (left 10 and width
        // 5 give 14), so a strict comparison means that the two do not overlap.
        QVERIFY(browse.left() > path.right());
        QCOMPARE(browse.center().y(), path.center().y());
        QVERIFY(start.top() > path.bottom());
        QVERIFY(help.top() > start.bottom());
        QVERIFY(list.left() > browse.right());
        // The list starts level with the path box, as at y 21 of the window.
        QCOMPARE(list.top(), path.top());

        // The list grows with the window; the left column keeps its size.
        const QSize before = list.size();
        // The rectangles above are copies and keep the sizes from before this call, to be compared
        // with the new ones.
        Window().resize(Window().width() + 120, Window().height() + 80);
        // The layout may follow the resize only when events are processed, so the comparison is
        // retried. The whole growth of 120 by 80 has to go to the list.
        QTRY_COMPARE(Window().settingsList()->size(), before + QSize(120, 80));
        QCOMPARE(Window().startButton()->size(), start.size());
        QCOMPARE(Window().settingsList()->geometry(), Window().placeholder()->geometry());
    }

    void menuHoldsTheOperationsAndHelp() {
        QMenuBar* bar = Window().menuBar();
        QVERIFY(bar != nullptr);
        QStringList menus;
        for (const QAction* action : bar->actions()) {
            menus << action->text();
        }
        QCOMPARE(menus, (QStringList{"ファイル(&F)", "操作(&O)", ToQt(LoadResString(2302))}));
        QCOMPARE(Window().exitAction()->text(), QStringLiteral("終了(&X)"));
        QCOMPARE(Window().remoteChannelAction()->text(),
                 QStringLiteral("子機の周波数チャンネルを変更する..."));
        QCOMPARE(Window().baseChannelAction()->text(),
                 QStringLiteral("親機の周波数チャンネルとBANDを変更する..."));
        QCOMPARE(Window().copyLogAction()->text(), QStringLiteral("書き込みの記録(&L)…"));
        QCOMPARE(Window().seriesAction()->text(), QStringLiteral("連続書き込み(&S)…"));
        QCOMPARE(Window().helpAction()->text(), QStringLiteral("ヘルプの表示(&H)"));
        // Compares the action objects and not their texts, so the menu has to hold the very
        // actions the accessors return, in this order. A separator would count as an action and
        // fail the comparison.
        QCOMPARE(bar->actions().at(1)->menu()->actions(),
                 (QList<QAction*>{Window().remoteChannelAction(), Window().baseChannelAction(),
                                  Window().copyLogAction(), Window().seriesAction()}));
    }

    void seriesMenuWithoutHistoryAsksForOne() {
        Window().show();
        // A safety net: if the series window did open, the watcher would close it and the test
        // would fail on shown() instead of blocking in trigger().
        ModalWatcher<SeriesDialog> watch(
            [](SeriesDialog& dialog) { dialog.closeButton()->click(); }, 5000);
        Window().seriesAction()->trigger();
        QCOMPARE(BoxTexts(prompter_),
                 QStringList{BoxText("設定履歴ファイルを選んで下さい。", "Vonnet", 48)});
        QVERIFY(!watch.shown());
        // The missing history has to be noticed before anything looks for a unit.
        QCOMPARE(library_.listings.load(), 0);
    }

    void seriesMenuOpensTheWindowOverTheLoadedHistory() {
        const std::string path = Sample("LX-900AW.dat");
        Load(path);
        Window().show();
        QString label;
        bool modalOverWindow = false;
        bool idle = false;
        // trigger() blocks until the window closes, so its state is copied into locals and
        // compared afterwards. A QCOMPARE that failed inside the lambda would return from the
        // lambda alone, before the click that closes the window.
        ModalWatcher<SeriesDialog> watch([&](SeriesDialog& dialog) {
            label = dialog.historyLabel()->text();
            modalOverWindow = dialog.isModal() && dialog.parentWidget() == &Window();
            idle = !dialog.running() && dialog.table()->rowCount() == 0 &&
                   !dialog.saveButton()->isEnabled();
            dialog.closeButton()->click();
        });
        Window().seriesAction()->trigger();
        QVERIFY(watch.shown());
        QVERIFY(!watch.forced());
        QCOMPARE(watch.title(), QStringLiteral("連続書き込み"));
        QCOMPARE(label, ToQt("設定履歴ファイル: " + path));
        QVERIFY(modalOverWindow);
        QVERIFY(idle);
        QVERIFY(prompter_.boxes.empty());
        // Opening the window must not begin a search; with nothing started, the library has not
        // been asked.
        QCOMPARE(library_.listings.load(), 0);
    }

    void exitClosesTheWindowAsCancel() {
        // exec() blocks, so the trigger is queued and runs once exec()'s event loop has started.
        QTimer::singleShot(0, Window().exitAction(), &QAction::trigger);
        QCOMPARE(Window().exec(), static_cast<int>(QDialog::Rejected));
        QVERIFY(!Window().isVisible());
    }

    void menuOpensTheRadioDialogs_data() {
        QTest::addColumn<bool>("base");
        QTest::newRow("base unit channel and BAND") << true;
        QTest::newRow("remote unit channel") << false;
    }
    void menuOpensTheRadioDialogs() {
        QFETCH(bool, base);
        Window().show();
        bool baseShown = false;
        bool remoteShown = false;
        // Both dialogs are watched in each row. The one expected is inspected and closed; the
        // other watcher shows that the wrong dialog stayed away, and would close it if it came.
        ModalWatcher<DlgChangeBaseFreqAndBand> baseWatch([&](DlgChangeBaseFreqAndBand& dialog) {
            baseShown = dialog.parentWidget() == &Window() && dialog.isModal();
            dialog.closeButton()->click();
        });
        ModalWatcher<DlgChangeRemoteFreq> remoteWatch([&](DlgChangeRemoteFreq& dialog) {
            remoteShown = dialog.parentWidget() == &Window() && dialog.isModal();
            dialog.closeButton()->click();
        });
        (base ? Window().baseChannelAction() : Window().remoteChannelAction())->trigger();
        // Exactly one flag may be set: with base true the expected pair is true and false,
        // otherwise the reverse.
        QCOMPARE(baseShown, base);
        QCOMPARE(remoteShown, !base);
        QVERIFY(!baseWatch.forced() && !remoteWatch.forced());
        QVERIFY(prompter_.boxes.empty());
    }

    void loadingASampleListsItsModelsGroups_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("LX-900NW") << "LX-900NW.dat"
                                  << "509C1234" << kWindowLabels;
        QTest::newRow("LX-900AW") << "LX-900AW.dat"
                                  << "50A03A7C" << kWindowLabels;
        QTest::newRow("LX-900DC") << "LX-900DC.dat"
                                  << "50520C2E" << kDcLabels;
        QTest::newRow("LX-900MBS") << "LX-900MBS.dat"
                                   << "E0A20F15" << kMbsLabels;
        // An enciphered history has to give the same serial and rows as the plain LX-900NW sample.
        QTest::newRow("enciphered") << "LX-900NW-enciphered.dat"
                                    << "509C1234" << kWindowLabels;
    }
    void loadingASampleListsItsModelsGroups() {
        QFETCH(QString, sample);
        QFETCH(QString, serial);
        QFETCH(QStringList, labels);
        Load(Sample(FromQt(sample)));
        QCOMPARE(BoxTexts(prompter_), QStringList());
        // QString::number writes lower case and no leading zeros, hence toUpper. The serials in
        // the table all fill eight digits; one like 009A0001 would come out as 9A0001.
        QCOMPARE(QString::number(Window().history().GetHistorySerial(), 16).toUpper(), serial);
        // The grid's rows and the tree view's model are checked separately, because the view could
        // still show old rows after the grid has changed.
        QCOMPARE(GridLabels(Window()), labels);
        QCOMPARE(ListedLabels(Window()), labels);
    }

    void browsingLoadsTheChosenFile() {
        const std::string path = Sample("LX-900DC.dat");
        // The queued path is the prompter's answer to the file dialog, so no real dialog opens.
        prompter_.files.push_back(path);
        Window().browseButton()->click();
        QCOMPARE(prompter_.fileRequests.size(), std::size_t{1});
        QCOMPARE(prompter_.fileRequests[0].filter, std::string("*.dat (*.dat)"));
        QVERIFY(prompter_.fileRequests[0].caption.empty());
        QCOMPARE(Window().pathBox()->text(), ToQt(path));
        QCOMPARE(ListedLabels(Window()), kDcLabels);
    }

    void anotherModelReplacesEveryRow() {
        // The longer list comes first: going from eleven rows to four, any row left behind would
        // show up in the comparison.
        Load(Sample("LX-900NW.dat"));
        Load(Sample("LX-900DC.dat"));
        QCOMPARE(BoxTexts(prompter_), QStringList());
        QCOMPARE(GridLabels(Window()), kDcLabels);
        QCOMPARE(ListedLabels(Window()), kDcLabels);
    }

    void cancellingTheFileDialogChangesNothing() {
        const std::string path = Sample("LX-900MBS.dat");
        Load(path);
        // An empty optional stands for a cancelled dialog.
        prompter_.files.push_back(std::nullopt);
        Window().browseButton()->click();
        // Proves that the dialog was asked for; otherwise the unchanged state below would say
        // nothing about cancelling.
        QCOMPARE(prompter_.fileRequests.size(), std::size_t{1});
        QCOMPARE(Window().pathBox()->text(), ToQt(path));
        QCOMPARE(Window().history().GetHistorySerial(), 0xE0A20F15u);
        QCOMPARE(ListedLabels(Window()), kMbsLabels);
        QCOMPARE(BoxTexts(prompter_), QStringList());
    }

    void fileDialogOpensInTheNearestExistingFolder_data() {
        QTest::addColumn<QString>("boxText");   // under the temporary folder, "" for none
        QTest::addColumn<QString>("expected");  // likewise
        QTest::newRow("file in a folder") << "a/b.dat"
                                          << "a";
        QTest::newRow("folder itself") << "a"
                                       << "a";
        // Neither "gone" nor "gone/deeper" is created, so the search climbs two levels and ends at
        // the temporary folder itself.
        QTest::newRow("gone two levels") << "gone/deeper/x.dat"
                                         << "";
        // Here the file alone is missing, so its own folder is the nearest one.
        QTest::newRow("gone file in nested folder") << "a/c/missing.dat"
                                                    << "a/c";
    }
    void fileDialogOpensInTheNearestExistingFolder() {
        QFETCH(QString, boxText);
        QFETCH(QString, expected);
        // Creates "a" as well as "a/c". The rows depend on "gone" not being made by this or
        // another test.
        std::filesystem::create_directories(Temp("a/c"));
        WriteFile(Temp("a/b.dat"), "x");
        Window().pathBox()->setText(ToQt(Temp(FromQt(boxText))));
        Window().BrowseHistory();
        QCOMPARE(prompter_.fileRequests.size(), std::size_t{1});
        // An empty expectation stands for the temporary folder itself, not for an empty folder
        // name.
        const std::string want = expected.isEmpty() ? FromQt(temp_.path()) : Temp(FromQt(expected));
        QCOMPARE(ToQt(prompter_.fileRequests[0].folder), ToQt(want));
    }

    // In these rows no folder is offered. That includes the file directly under the root: the root
    // exists, yet the result is empty.
    void initialFolderRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty box") << ""
                                   << "";
        QTest::newRow("no separator") << "nowhere.dat"
                                      << "";
        QTest::newRow("relative, nothing exists") << "no/such/place.dat"
                                                  << "";
        QTest::newRow("root file") << "/vonnet-no-such-file.dat"
                                   << "";
    }
    void initialFolderRule() {
        QFETCH(QString, text);
        QFETCH(QString, folder);
        QCOMPARE(ToQt(InitialHistoryFolder(FromQt(text))), folder);
    }

    void deletedFileShowsNotFoundWithThePath() {
        // The file loaded first has another serial and other rows than the one deleted below, so
        // what is kept can be told from what was asked for.
        Load(Sample("LX-900DC.dat"));
        const std::string path = Temp("deleted.dat");
        // Written and then removed, so the folder exists and the path is well formed; the file's
        // absence is the single reason left for the message.
        WriteFile(path, ReadFile(Sample("LX-900NW.dat")));
        std::filesystem::remove(path);
        prompter_.files.push_back(path);
        Window().BrowseHistory();
        QCOMPARE(BoxTexts(prompter_),
                 QStringList{BoxText(LoadResString(2223) + "\n" + path, "Vonnet", 48)});
        QCOMPARE(ToQt(LoadResString(2223)), QStringLiteral("ファイルが見つかりませんでした。"));
        // The history and the list are those of the file before.
        QCOMPARE(Window().history().GetHistorySerial(), 0x50520C2Eu);
        QCOMPARE(ListedLabels(Window()), kDcLabels);
    }

    // Both defects, a missing SETF section and a SETF without its DATA, have to end in the same
    // code.
    void failedLoadsShowTheCodeAndKeepTheList_data() {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<int>("code");
        QTest::newRow("no SETF") << "no-setf.dat" << 9231;
        QTest::newRow("SETF without DATA") << "setf-without-data.dat" << 9231;
    }
    void failedLoadsShowTheCodeAndKeepTheList() {
        QFETCH(QString, broken);
        QFETCH(int, code);
        Load(Sample("LX-900NW.dat"));
        const std::string path = Sample("broken/" + FromQt(broken));
        Load(path);
        QCOMPARE(BoxTexts(prompter_),
                 QStringList{BoxText(LoadFailedText(code, path), "Vonnet", 48)});
        // A literal start of the message, because the comparison above takes its sentence from the
        // string table and would accept any wording there.
        QVERIFY(prompter_.boxes[0].text.starts_with(
            "設定履歴ファイルの読み込みが失敗しました。(9231)\n"));
        QCOMPARE(Window().history().GetHistorySerial(), 0x509C1234u);
        QCOMPARE(ListedLabels(Window()), kWindowLabels);
    }

    // What was read before the error is listed, and the box over it says where reading
    // stopped: after SETF, with the LX-900NW's ENCD not read.
    void aFileEndingInAnErrorIsListedAndTheBoxSaysWhereReadingStopped() {
        std::string history = ReadFile(Sample("LX-900NW.dat"));
        // Keeps everything up to and including the closing tag, which is 7 characters long: a tag
        // found at 100 leaves 107 bytes.
        history.resize(history.find("</SETF>") + std::string("</SETF>").size());
        // The ENCD tag is begun and not finished, so the error lies behind SETF and the settings
        // before it can still be listed.
        history += "\r\n\t<ENCD";
        const std::string path = Temp("cut.dat");
        WriteFile(path, history);
        QStringList listedDuringBox;
        // The hook runs while the box is up, so it records what the user sees behind the message.
        // Listing after the box would give the same end state but fail the last comparison.
        prompter_.onBox = [&](const ShownBox&) { listedDuringBox = ListedLabels(Window()); };
        Load(path);
        const std::string note =
            "設定履歴ファイルの SETF セクションの後に誤りがあります。ENCD "
            "セクションは読み込まれていません。\n誤りより前の設定を読み込みました。";
        QCOMPARE(BoxTexts(prompter_), QStringList{BoxText(note, "Vonnet", 48)});
        QCOMPARE(Window().history().GetHistorySerial(), 0x509C1234u);
        QCOMPARE(ListedLabels(Window()), kWindowLabels);
        QCOMPARE(listedDuringBox, kWindowLabels);
    }

    void failureWhileListingShowsItsMessageAndKeepsTheRowsBefore() {
        const std::string path = Temp("no-dtim.dat");
        WriteFile(path, WithoutDtim(ReadFile(Sample("LX-900NW.dat"))));
        // The LX-900DC's four rows are there first; the five expected below therefore have to come
        // from the new file.
        Load(Sample("LX-900DC.dat"));
        // The list must show the rows that are left while the message is up.
        QStringList listedDuringBox;
        prompter_.onBox = [&](const ShownBox&) { listedDuringBox = ListedLabels(Window()); };
        Load(path);
        // The rows in front of the time group, which is the first to need DTIM.
        const QStringList before{"機種", "シリアル番号", "親機設定", "子機設定", "中継機設定"};
        QCOMPARE(BoxTexts(prompter_), QStringList{BoxText(FailureMessage(9211), "Vonnet", 48)});
        QCOMPARE(GridLabels(Window()), before);
        // The tree view has to be brought up to date before the message, not after it is closed.
        QCOMPARE(listedDuringBox, before);
        QCOMPARE(ListedLabels(Window()), before);
    }

    void modelWithoutLayoutLoadsAndKeepsTheList() {
        // The LX-900C (device type 77) has no list of its own.
        std::string history = ReadFile(Sample("LX-900DC.dat"));
        // The serial alone is exchanged, which turns the LX-900DC sample into one for the other
        // model: 0x009A0001 >> 17 is 77.
        const std::size_t at = history.find("<SER>50520C2E</SER>");
        // If the tag were not found, replace() would throw out_of_range at npos; this check stops
        // the test with a plain failure first.
        QVERIFY(at != std::string::npos);
        history.replace(at, std::string("<SER>50520C2E</SER>").size(), "<SER>009A0001</SER>");
        const std::string path = Temp("lx900c.dat");
        WriteFile(path, history);
        Load(Sample("LX-900MBS.dat"));
        Load(path);
        QCOMPARE(BoxTexts(prompter_), QStringList());
        // The history is now the new one while the list still shows the LX-900MBS's rows: loading
        // and listing are separate steps, and a model without a layout skips the second without a
        // message.
        QCOMPARE(Window().history().GetHistorySerial(), 0x009A0001u);
        QCOMPARE(ListedLabels(Window()), kMbsLabels);
    }

    void startWithoutHistoryAsksForOneAndWaitsForNoUnit_data() {
        QTest::addColumn<bool>("browseEnabled");
        QTest::newRow("all enabled") << true;
        QTest::newRow("browse disabled before") << false;
    }
    void startWithoutHistoryAsksForOneAndWaitsForNoUnit() {
        QFETCH(bool, browseEnabled);
        Window().show();
        Window().browseButton()->setEnabled(browseEnabled);
        bool disabledDuringBox = false;
        bool waitWindowDuringBox = false;
        // The controls have to be disabled already when the message appears, and they are given
        // back after it, which the checks at the end cover.
        prompter_.onBox = [&](const ShownBox&) {
            disabledDuringBox =
                !Window().pathBox()->isEnabled() && !Window().browseButton()->isEnabled() &&
                !Window().loadButton()->isEnabled() && !Window().startButton()->isEnabled();
            // topLevelWidgets also returns hidden windows, so this catches a wait window that was
            // created but not yet shown. Once found, the flag stays true through the rest of the
            // loop.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                waitWindowDuringBox = waitWindowDuringBox || qobject_cast<WaitUnitDialog*>(widget);
            }
        };
        // Should a wait begin after all, the watcher cancels it, and the test fails on shown()
        // instead of hanging.
        ModalWatcher<WaitUnitDialog> wait(
            [](WaitUnitDialog& dialog) { dialog.cancelButton()->click(); }, 5000);
        Window().startButton()->click();
        QCOMPARE(BoxTexts(prompter_),
                 QStringList{BoxText("設定履歴ファイルを選んで下さい。", "Vonnet", 48)});
        QVERIFY(disabledDuringBox);
        QVERIFY(!waitWindowDuringBox);
        QVERIFY(!wait.shown());
        QCOMPARE(library_.listings.load(), 0);
        QVERIFY(Window().pathBox()->isEnabled());
        // Browse gets back the state it had before, which is disabled in the second row.
        QCOMPARE(Window().browseButton()->isEnabled(), browseEnabled);
        QVERIFY(Window().loadButton()->isEnabled());
        QVERIFY(Window().startButton()->isEnabled());
    }

    void startWithoutALibraryWaitsAsWithTheCablePulled() {
        Load(Sample("LX-900NW.dat"));
        Window().show();
        bool disabledDuringWait = false;
        // Made before StartCopy, which does not return while the wait window is open. The states
        // are read before the click, because cancelling ends the wait and the controls are then
        // enabled again.
        ModalWatcher<WaitUnitDialog> wait([&](WaitUnitDialog& dialog) {
            disabledDuringWait =
                !Window().startButton()->isEnabled() && !Window().browseButton()->isEnabled();
            dialog.cancelButton()->click();
        });
        Window().StartCopy();
        QVERIFY(wait.shown());
        QVERIFY(!wait.forced());
        QCOMPARE(wait.title(), Window().windowTitle());
        // Shows that the wait did ask the library for units and was not just a window.
        QVERIFY(library_.listings.load() > 0);
        QVERIFY(disabledDuringWait);
        // Cancelled: nothing more is said.
        QCOMPARE(BoxTexts(prompter_), QStringList());
        QVERIFY(Window().startButton()->isEnabled());
        QVERIFY(Window().browseButton()->isEnabled());
        QVERIFY(Window().pathBox()->isEnabled());
    }

    // The "missing" row lets the desktop succeed, so the absent file is the only cause of its
    // message; the last row has the file but a desktop that refuses it.
    void helpOpensTheHelpFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<int>("message");  // the string shown, 0 for none
        QTest::newRow("opened") << true << true << 0;
        QTest::newRow("missing") << false << true << 2300;
        QTest::newRow("nothing shows it") << true << false << 2301;
    }
    void helpOpensTheHelpFile() {
        QFETCH(bool, exists);
        QFETCH(bool, desktopOpens);
        QFETCH(int, message);
        // The row's name becomes the file name, so the "missing" row cannot find a file that
        // another row left in the shared folder.
        const std::string help = Temp(std::string(QTest::currentDataTag()) + ".chm");
        if (exists) {
            WriteFile(help, "help");
        }
        // The window from init has an empty help path, so it is replaced by one that knows the
        // file.
        window_ = std::make_unique<CVonnetDlg>(Context(help));
        prompter_.desktopOpens = desktopOpens;
        Window().helpButton()->click();
        if (message == 0) {
            QCOMPARE(BoxTexts(prompter_), QStringList());
        } else {
            QCOMPARE(BoxTexts(prompter_),
                     QStringList{BoxText(LoadResString(message) + "\n" + help, "Vonnet", 48)});
        }
        // An existing file is handed to the desktop even when the desktop then refuses it; a
        // missing one must not be handed over at all.
        const std::vector<std::string> opened =
            exists ? std::vector<std::string>{help} : std::vector<std::string>{};
        QCOMPARE(prompter_.opened, opened);
    }

    // helpOpensTheHelpFile takes both messages from the string table; the wording itself is fixed
    // here.
    void helpMessagesAreOurs() {
        QCOMPARE(ToQt(LoadResString(2300)),
                 QStringLiteral("ヘルプファイルが見つかりませんでした。"));
        QCOMPARE(ToQt(LoadResString(2301)), QStringLiteral("ヘルプファイルを開けませんでした。"));
    }

    void helpKeyAndMenuOpenHelpToo() {
        const std::string help = Temp("vonnet.chm");
        WriteFile(help, "help");
        window_ = std::make_unique<CVonnetDlg>(Context(help));
        Window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window()));
        Window().helpAction()->trigger();
        QCOMPARE(prompter_.opened, std::vector<std::string>{help});
        // Qt fires a shortcut only in an active window, so the window is activated before the key
        // is sent.
        Window().activateWindow();
        QTest::keyClick(&Window(), Qt::Key_F1);
        // The second entry comes from F1; the first is still there from the menu.
        QCOMPARE(prompter_.opened, (std::vector<std::string>{help, help}));
        QVERIFY(prompter_.boxes.empty());
    }

    void emptyHelpPathIsMissing() {
        Window().OpenHelp();
        // The line break stays although no path follows it, and the desktop is not asked to open
        // an empty name.
        QCOMPARE(BoxTexts(prompter_),
                 QStringList{BoxText(LoadResString(2300) + "\n", "Vonnet", 48)});
        QVERIFY(prompter_.opened.empty());
    }

    void unpluggedLibraryFindsNoUnitAndOpensNoLink() {
        UnpluggedCommLibrary library;
        // Filled with recognisable values, so the comparison after GetSerial shows that a result
        // of 0 leaves the caller's buffer untouched.
        std::array<std::uint32_t, 4> serials{1, 2, 3, 4};
        QCOMPARE(library.GetConnectNum(kSelectorLX900), 0);
        QCOMPARE(library.GetConnectNum(kSelectorLX900DC), 0);
        QCOMPARE(library.GetSerial(serials, kSelectorLX900), 0);
        QCOMPARE(serials, (std::array<std::uint32_t, 4>{1, 2, 3, 4}));
        // Opening, sending and receiving fail with a code of their own each, so a caller can tell
        // which step went wrong.
        QCOMPARE(library.OpenUSBComm(0x509C1234), kCommUsbOpenError);
        const Bytes frame{1, 2, 3};
        QCOMPARE(library.SendComm(0x509C1234, frame), kCommSendError);
        std::array<std::uint8_t, 8> buffer{};
        QCOMPARE(library.RecvComm(0x509C1234, buffer, 5), kCommReceiveTimeout);
    }

    void usbLibraryIsTheOneTheEnvironmentNamed() {
        // What RunDesktopProgram read at its start decides, not the environment of now.
        const ProgramEnvironment missing{"/nonexistent/libVxLX900Comm.so", true};
        // Tracing is asked for as well, yet the result is the unplugged library itself: where the
        // named file cannot be loaded, no tracing wrapper is put around the substitute.
        const std::unique_ptr<CommLibrary> unplugged = OpenCommLibrary(missing);
        QVERIFY(dynamic_cast<UnpluggedCommLibrary*>(unplugged.get()) != nullptr);

        const std::unique_ptr<CommLibrary> plain =
            OpenCommLibrary(ProgramEnvironment{VONNET_EMU_COMM_LIBRARY, false});
        // Checked first because dynamic_cast of a null pointer gives null, and the two checks
        // below would then pass with no library at all.
        QVERIFY(plain != nullptr);
        QVERIFY(dynamic_cast<UnpluggedCommLibrary*>(plain.get()) == nullptr);
        QVERIFY(dynamic_cast<TracingCommLibrary*>(plain.get()) == nullptr);

        const std::unique_ptr<CommLibrary> traced =
            OpenCommLibrary(ProgramEnvironment{VONNET_EMU_COMM_LIBRARY, true});
        // The same library file as before; the flag alone makes the difference between the plain
        // object and the tracing one.
        QVERIFY(dynamic_cast<TracingCommLibrary*>(traced.get()) != nullptr);
    }

    void startUpNamesTheApplication() {
        // Run on the application object that already exists, with an empty language environment.
        // Both the returned values and the names set on the application are checked.
        const ApplicationEnvironment environment =
            StartDesktopApplication(*qApp, LanguageEnvironment{});
        QCOMPARE(environment.applicationName, std::string("Vonnet"));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Vonnet"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Vonnet"));
        QVERIFY(!QApplication::windowIcon().isNull());
        // Named after the running program, beside it.
        QVERIFY(environment.helpPath.ends_with("/gui_app_test.chm"));
        // With nothing named in the language environment, no resource module is loaded.
        QVERIFY(!environment.resourceModule.loaded);
    }

    void commandLineActions_data() {
        QTest::addColumn<QStringList>("args");
        // The enum travels as an int, so the column needs no metatype of its own and a mismatch
        // prints as a number.
        QTest::addColumn<int>("action");
        QTest::newRow("none") << QStringList{} << static_cast<int>(EarlyAction::Run);
        QTest::newRow("--help") << QStringList{"--help"} << static_cast<int>(EarlyAction::Help);
        QTest::newRow("-h") << QStringList{"-h"} << static_cast<int>(EarlyAction::Help);
        QTest::newRow("--version")
            << QStringList{"--version"} << static_cast<int>(EarlyAction::Version);
        // The toolkit's option and its value come first; neither may end the search for an
        // argument that the program handles itself.
        QTest::newRow("toolkit option then --version")
            << QStringList{"-platform", "offscreen", "--version"}
            << static_cast<int>(EarlyAction::Version);
        // An unknown option is no error at this stage: the program runs on.
        QTest::newRow("unknown is left to the toolkit")
            << QStringList{"--bogus"} << static_cast<int>(EarlyAction::Run);
    }
    void commandLineActions() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        // EarlyActionOf works on plain strings and so needs no application object. The list holds
        // the arguments alone, without the program's name, as the empty first row shows.
        std::vector<std::string> list;
        for (const QString& arg : args) {
            list.push_back(FromQt(arg));
        }
        QCOMPARE(static_cast<int>(EarlyActionOf(list)), action);
    }
};

}  // namespace vonnet::gui::test

// The generated main creates the application object that startUpNamesTheApplication reaches
// through qApp, then runs the private slots; a slot ending in _data supplies the rows for the test
// of the same name.
QTEST_MAIN(vonnet::gui::test::VonnetDlgTest)
#include "VonnetDlgTest.moc"
