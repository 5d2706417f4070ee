// The windows' fixed texts come from the string table in use when they are built: the
// English module gives English windows, the built-in table the Japanese ones. The toolkit's
// own buttons follow the translation the table names.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/base/Format.h"
#include "core/base/LanguageModule.h"
#include "core/base/StringTable.h"
#include "core/history/SettingsHistory.h"
#include "core/protocol/Clock.h"
#include "gui/app/CopyProgressDialog.h"
#include "gui/app/GuiStartup.h"
#include "gui/app/VonnetDlg.h"
#include "gui/common/QtText.h"
#include "gui/dialogs/CopyLogDialog.h"
#include "gui/dialogs/DlgChangeBaseFreqAndBand.h"
#include "gui/dialogs/DlgChangeRemoteFreq.h"
#include "gui/dialogs/SeriesDialog.h"
#include "gui/wait/WaitUnitDialog.h"
#include "tests/gui/support/ScriptedPrompter.h"

namespace vonnet::gui::test {

namespace {

// The macro has to expand to a string literal, because the path is formed by joining two adjacent
// literals. The tests use this copy both to install the module and, through english_, to know
// which texts to expect.
const std::string kEnglishPath = VONNET_SOURCE_DIR "/resources/lang/en.lang";

// Every window with fixed texts, built at once under the table in use; the progress window
// has had one report of the settings-area write.
struct Windows {
    // Members are initialised in the order they are declared, whatever this list says. So prompter
    // and library stand above context, which is built from them, and context and history stand
    // above the windows that receive them. Moving a window up would hand it an object that is not
    // yet constructed.
    Windows()
        : context{prompter, library, SystemClock(), "", "Vonnet"},
          main(context),
          wait(library, "Vonnet"),
          progress("Vonnet"),
          base(context),
          remote(context),
          log(context.copyLogPath),
          series(context, history, "/h/LX-900AW.dat") {
        // The command and the two byte counts must stay equal to those in FillCommand, FillBytes
        // and the Japanese progress entries of kTexts; a change here alone fails both languages.
        progress.Show(CopyProgress{"WSETF", 512, 2048});
    }

    ScriptedPrompter prompter;
    UnpluggedCommLibrary library;
    GuiContext context;
    CVonnetDlg main;
    WaitUnitDialog wait;
    CopyProgressDialog progress;
    DlgChangeBaseFreqAndBand base;
    DlgChangeRemoteFreq remote;
    CopyLogDialog log;  // of no log: the list is empty
    SettingsHistory history;
    SeriesDialog series;
};

// Reads the title of a top-level menu by its position in the menu bar. An index past the end gives
// a marker text, so a missing menu shows up as a failed comparison instead of an out-of-range
// access. Negative indexes are not caught; the table passes 0 to 2.
QString MenuTitle(const Windows& w, qsizetype index) {
    const QList<QAction*> menus = w.main.menuBar()->actions();
    return index < menus.size() ? menus.at(index)->text() : QStringLiteral("<no menu>");
}

// Puts in the command that the Windows constructor reported, so an English format is completed the
// same way as the text on the progress window.
std::string FillCommand(const std::string& format) {
    return FormatText(format, {std::string_view("WSETF")});
}

// The order of the arguments is bytes done, then total: the built-in text for them reads "512 /
// 2048 バイト".
std::string FillBytes(const std::string& format) {
    return FormatText(format, {std::int64_t{512}, std::int64_t{2048}});
}

// The path is the one the Windows constructor gives to the series dialog.
std::string FillHistoryPath(const std::string& format) {
    return FormatText(format, {std::string_view("/h/LX-900AW.dat")});
}

// Four zeros because no series is started on the window: its totals line is read just as
// construction left it.
std::string FillTotals(const std::string& format) {
    return FormatText(format, {std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, std::int64_t{0}});
}

// The enumerator's number is used directly as the table column, so the values of SeriesColumn have
// to follow the order of the columns. The header item is not checked for null.
QString SeriesHeading(const Windows& w, SeriesColumn column) {
    return w.series.table()->horizontalHeaderItem(static_cast<int>(column))->text();
}

// One fixed text and the way to read it back from a built window. The Japanese text is written out
// complete, even where the string table holds a format; fill is applied only to the English text,
// which comes from the module as a raw format. Both function members are plain pointers, so the
// lambdas given for them cannot capture anything.
struct WindowText {
    const char* control;
    // Used to look up the English text only; the Japanese rows compare with the literal and never
    // read it.
    int id;
    const char* japanese;  // as the window shows it with the built-in table
    QString (*shown)(const Windows&);
    // Left null for a text that is shown as it stands in the table, which lets such entries omit
    // it.
    std::string (*fill)(const std::string&) = nullptr;  // a format the window fills in
};

// Element type and size are both deduced from the entries, so each one must name WindowText
// explicitly. A new entry needs no other change: the data function makes one row per language from
// it. The control names become part of the row names and should stay distinct.
const std::array kTexts{
    WindowText{"main choose label", 2400, "親機に書き込む設定履歴ファイルを選択します。",
               [](const Windows& w) { return w.main.chooseHistoryLabel()->text(); }},
    WindowText{"main browse", 2401, "...",
               [](const Windows& w) { return w.main.browseButton()->text(); }},
    WindowText{"main write label", 2402, "設定を書き込みます。",
               [](const Windows& w) { return w.main.writeLabel()->text(); }},
    WindowText{"main start", 2403, "開始",
               [](const Windows& w) { return w.main.startButton()->text(); }},
    WindowText{"main load", 2404, "設定履歴ファイルを読み込む",
               [](const Windows& w) { return w.main.loadButton()->text(); }},
    WindowText{"main close", 2405, "閉じる",
               [](const Windows& w) { return w.main.closeButton()->text(); }},
    WindowText{"main help", 2406, "ヘルプ",
               [](const Windows& w) { return w.main.helpButton()->text(); }},
    WindowText{"main list label", 2407, "設定一覧",
               [](const Windows& w) { return w.main.settingsListLabel()->text(); }},
    WindowText{"main placeholder", 2408, "Static",
               [](const Windows& w) { return w.main.placeholder()->text(); }},
    WindowText{"menu file", 2409, "ファイル(&F)", [](const Windows& w) { return MenuTitle(w, 0); }},
    WindowText{"menu exit", 2410, "終了(&X)",
               [](const Windows& w) { return w.main.exitAction()->text(); }},
    WindowText{"menu operation", 2411, "操作(&O)",
               [](const Windows& w) { return MenuTitle(w, 1); }},
    WindowText{"menu remote channel", 2412, "子機の周波数チャンネルを変更する...",
               [](const Windows& w) { return w.main.remoteChannelAction()->text(); }},
    WindowText{"menu base channel", 2413, "親機の周波数チャンネルとBANDを変更する...",
               [](const Windows& w) { return w.main.baseChannelAction()->text(); }},
    WindowText{"menu copy log", 2931, "書き込みの記録(&L)…",
               [](const Windows& w) { return w.main.copyLogAction()->text(); }},
    WindowText{"menu series", 2935, "連続書き込み(&S)…",
               [](const Windows& w) { return w.main.seriesAction()->text(); }},
    WindowText{"menu help", 2302, "ヘルプ(&H)", [](const Windows& w) { return MenuTitle(w, 2); }},
    WindowText{"wait cancel", 2421, "キャンセル",
               [](const Windows& w) { return w.wait.cancelButton()->text(); }},
    WindowText{"progress heading", 2430, "設定を書き込んでいます…",
               [](const Windows& w) { return w.progress.headingText(); }},
    WindowText{"progress command", 2431, "WSETF を送信中",
               [](const Windows& w) { return w.progress.commandText(); }, FillCommand},
    WindowText{"progress bytes", 2432, "512 / 2048 バイト",
               [](const Windows& w) { return w.progress.bytesText(); }, FillBytes},
    WindowText{"base caption", 2440, "親機の周波数チャンネルとBANDを変更する",
               [](const Windows& w) { return w.base.windowTitle(); }},
    WindowText{"base read", 2441, "読み込み",
               [](const Windows& w) { return w.base.readButton()->text(); }},
    WindowText{"base write", 2442, "書き込み",
               [](const Windows& w) { return w.base.writeButton()->text(); }},
    WindowText{"base close", 2443, "閉じる",
               [](const Windows& w) { return w.base.closeButton()->text(); }},
    WindowText{"remote caption", 2460, "子機の周波数チャンネルを変更します。",
               [](const Windows& w) { return w.remote.windowTitle(); }},
    WindowText{"remote instruction", 2461,
               "周波数チャンネルを変更したい子機と光通信できる状態にしてから[開始]ボタンを押して"
               "下さい。",
               [](const Windows& w) { return w.remote.instructionLabel()->text(); }},
    WindowText{"remote channel label", 2462, "新しい周波数チャンネル",
               [](const Windows& w) { return w.remote.channelLabel()->text(); }},
    WindowText{"remote start", 2463, "開始",
               [](const Windows& w) { return w.remote.startButton()->text(); }},
    WindowText{"remote close", 2464, "閉じる",
               [](const Windows& w) { return w.remote.closeButton()->text(); }},
    WindowText{"log caption", 2930, "書き込みの記録",
               [](const Windows& w) { return w.log.windowTitle(); }},
    WindowText{"log close", 2932, "閉じる",
               [](const Windows& w) { return w.log.closeButton()->text(); }},
    WindowText{"log empty", 2933, "書き込みの記録はまだありません。",
               [](const Windows& w) { return w.log.noteLabel()->text(); }},
    WindowText{"log start column", 2867, "開始",
               [](const Windows& w) { return w.log.table()->horizontalHeaderItem(0)->text(); }},
    WindowText{"log failure column", 2872, "失敗コード",
               [](const Windows& w) { return w.log.table()->horizontalHeaderItem(5)->text(); }},
    WindowText{"series caption", 2934, "連続書き込み",
               [](const Windows& w) { return w.series.windowTitle(); }},
    WindowText{"series history", 2900, "設定履歴ファイル: /h/LX-900AW.dat",
               [](const Windows& w) { return w.series.historyLabel()->text(); }, FillHistoryPath},
    WindowText{"series count label", 2936,
               "照合する台数:", [](const Windows& w) { return w.series.countLabel()->text(); }},
    WindowText{"series no limit", 2937, "制限なし",
               [](const Windows& w) { return w.series.countBox()->specialValueText(); }},
    WindowText{"series start", 2938, "開始",
               [](const Windows& w) { return w.series.startButton()->text(); }},
    WindowText{"series save", 2940, "一覧を保存…",
               [](const Windows& w) { return w.series.saveButton()->text(); }},
    WindowText{"series close", 2941, "閉じる",
               [](const Windows& w) { return w.series.closeButton()->text(); }},
    WindowText{"series serial column", 2923, "シリアル番号",
               [](const Windows& w) { return SeriesHeading(w, SeriesColumn::Serial); }},
    WindowText{"series model column", 2924, "機種",
               [](const Windows& w) { return SeriesHeading(w, SeriesColumn::Model); }},
    WindowText{"series state column", 2925, "結果",
               [](const Windows& w) { return SeriesHeading(w, SeriesColumn::State); }},
    WindowText{"series command column", 2926, "失敗したコマンド",
               [](const Windows& w) { return SeriesHeading(w, SeriesColumn::FailedCommand); }},
    WindowText{"series seconds column", 2927, "秒",
               [](const Windows& w) { return SeriesHeading(w, SeriesColumn::Seconds); }},
    WindowText{"series totals", 2928, "照合済み 0 台、不一致 0 台、失敗 0 台、飛ばした 0 台",
               [](const Windows& w) { return w.series.totalsLabel()->text(); }, FillTotals},
};

// Binary mode keeps the bytes and line endings as they are on disk. A file that cannot be opened
// yields an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// en.lang without the lines of one identifier.
std::string WithoutIdentifier(const std::string& module, int id) {
    // The tab closes the number, so that only the whole identifier matches: "2403\t" finds the
    // line of 2403 but would not find one starting with 24031.
    const std::string prefix = std::to_string(id) + "\t";
    std::istringstream lines(module);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so an
        // identifier that appears inside a text does not remove that line. Every kept line gets
        // its newline back, including a last one that had none.
        if (line.rfind(prefix, 0) != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

// The Yes button of a message box made now, without its access key ("&Yes", "はい(&Y)").
QString YesButtonText() {
    // A new box is needed for each call: the button takes its text when it is created, so one made
    // earlier would still show the previous translation. The box is never shown.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QString text = box.button(QMessageBox::Yes)->text();
    // The first alternative removes a bracketed key as a whole, the second a lone ampersand:
    // "はい(&Y)" becomes "はい" and "&Yes" becomes "Yes". Dropping only the ampersand would leave
    // "はい(Y)".
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    return text;
}

// The cast result is dereferenced unchecked, which relies on QTEST_MAIN having created a
// QApplication; with a plain QCoreApplication it would be null.
QApplication& Application() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

}  // namespace

// The language module and the toolkit translation are state of the whole process, not of this
// object. A test may therefore install what it likes, provided that it does so before building its
// windows, and cleanup() restores the built-in state for the next one.
class WindowTextsTest : public QObject {
    Q_OBJECT

  private:
    // Loaded separately from the module being installed, so its texts stay available as expected
    // values after UninstallLanguageModule().
    std::optional<LanguageModule> english_;
    QTemporaryDir temp_;

    // Writing a name again replaces the earlier content, which the toolkit test relies on when it
    // reuses one file name in a loop. The stream is a temporary that is closed at the end of its
    // statement, so the content is on disk before the path is returned for loading.
    std::string WriteModule(const std::string& name, const std::string& content) {
        const std::string path = FromQt(temp_.filePath(ToQt(name)));
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

  private slots:
    // When a check fails here, Qt Test runs none of the test functions, which is why they use
    // english_ without testing it again.
    void initTestCase() {
        english_ = LanguageModule::Load(kEnglishPath);
        QVERIFY2(english_.has_value(), kEnglishPath.c_str());
        QVERIFY(temp_.isValid());
    }
    // Runs after every test function and every data row, also after a failed one. The module goes
    // first because the toolkit translation is chosen by the table in use; in the other order the
    // module's choice would stay installed. The result is ignored, since the Japanese translation
    // may be absent on the system.
    void cleanup() {
        UninstallLanguageModule();
        InstallToolkitTranslation(Application());  // back to the built-in table's choice
    }

    // Makes a row for each text in each language, named for example "ja: main start", so that a
    // failure tells both the language and the control.
    void windowsShowTheTextsOfTheTableInUse_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("index");
        for (const bool english : {false, true}) {
            for (std::size_t i = 0; i < kTexts.size(); ++i) {
                const QString name = QStringLiteral("%1: %2").arg(
                    english ? QStringLiteral("en") : QStringLiteral("ja"),
                    QString::fromUtf8(kTexts[i].control));
                // The index is stored as int because QFETCH must ask for exactly the type of the
                // column.
                QTest::newRow(qPrintable(name)) << english << static_cast<int>(i);
            }
        }
    }
    void windowsShowTheTextsOfTheTableInUse() {
        QFETCH(bool, english);
        QFETCH(int, index);
        const WindowText& text = kTexts[static_cast<std::size_t>(index)];
        QString expected = QString::fromUtf8(text.japanese);
        if (english) {
            // Has to come before the windows are built below. The Japanese rows install nothing
            // and count on the built-in table being in use.
            QVERIFY(InstallLanguageModule(kEnglishPath).loaded);
            const std::string* translated = english_->Find(text.id);
            QVERIFY2(translated != nullptr, "no English text in en.lang");
            expected = ToQt(text.fill != nullptr ? text.fill(*translated) : *translated);
        }
        const Windows windows;
        QCOMPARE(text.shown(windows), expected);
    }

    // The wait dialog's own message shows only where the table has no run-time one; a
    // module lacking one of the windows' texts gives an empty text, not the built-in one.
    void aModuleLackingATextLeavesItEmpty() {
        // 2108 is the run-time message that the wait dialog prefers, and 2420, checked below, is
        // the dialog's own. Removing the first brings out the second.
        std::string module = WithoutIdentifier(ReadFile(kEnglishPath), 2108);
        // Works on the result of the first removal, so the module written lacks both identifiers.
        module = WithoutIdentifier(module, 2403);
        QVERIFY(InstallLanguageModule(WriteModule("partial.lang", module)).loaded);
        const Windows windows;
        QCOMPARE(windows.wait.messageLabel()->text(), ToQt(*english_->Find(2420)));
        QCOMPARE(windows.main.startButton()->text(), QString());
        // A text that was left in the module still arrives, so the empty start button comes from
        // its missing line and not from a module that failed as a whole.
        QCOMPARE(windows.main.helpButton()->text(), ToQt(*english_->Find(2406)));

        // The first set of windows still exists, but only a newly built one is compared, since
        // texts are taken at construction.
        UninstallLanguageModule();
        const Windows builtIn;
        QCOMPARE(builtIn.wait.messageLabel()->text(), ToQt(LoadBuiltInString(2108)));
    }

    void toolkitButtonsFollowTheTranslationTheTableNames() {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Without the Japanese file the first install could not succeed, so the test is skipped
        // instead of failing on such a system.
        if (!QFileInfo(folder + QStringLiteral("/qtbase_ja.qm")).isFile()) {
            QSKIP(
                "qtbase_ja.qm is not installed in the toolkit's translations folder "
                "(package qt6-translations-l10n)");
        }
        UninstallLanguageModule();
        QVERIFY(InstallToolkitTranslation(Application()));
        QCOMPARE(YesButtonText(), QStringLiteral("はい"));
        // Installed again, the translation is not stacked: the English module takes it out.
        QVERIFY(InstallToolkitTranslation(Application()));
        QVERIFY(InstallLanguageModule(kEnglishPath).loaded);
        // False means that no translation is in place afterwards; the buttons then show the
        // toolkit's own English.
        QVERIFY(!InstallToolkitTranslation(Application()));
        QCOMPARE(YesButtonText(), QStringLiteral("Yes"));

        // A translation that is not installed, a name that is none, and no name at all.
        for (const char* language : {"zz", "../ja", ""}) {
            UninstallLanguageModule();
            // Puts the Japanese translation back at the start of each round. Without it the "Yes"
            // below would prove nothing, as no earlier translation would be there to be taken out.
            QVERIFY(InstallToolkitTranslation(Application()));
            // The module consists of a single line, identifier 2304 and the name under test, and
            // still counts as loaded; only the translation it names is refused.
            QVERIFY(InstallLanguageModule(
                        WriteModule("toolkit.lang", std::string("2304\t") + language + "\n"))
                        .loaded);
            QVERIFY2(!InstallToolkitTranslation(Application()), language);
            QCOMPARE(YesButtonText(), QStringLiteral("Yes"));
        }
    }

    // The desktop program's whole start in an English and a Japanese locale, which the
    // system need not have: the module from the build tree's data folder, the window's
    // texts and the toolkit's buttons in one language.
    void startUpTakesTheLanguageOfTheLocale_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("english");
        QTest::newRow("en_US.UTF-8") << QStringLiteral("en_US.UTF-8") << true;
        QTest::newRow("en_GB") << QStringLiteral("en_GB") << true;
        QTest::newRow("ja_JP.UTF-8") << QStringLiteral("ja_JP.UTF-8") << false;
    }
    void startUpTakesTheLanguageOfTheLocale() {
        QFETCH(QString, lang);
        QFETCH(bool, english);
        // Only lang is set; the other fields keep their defaults, so the expected source, Locale,
        // can be traced to this value.
        LanguageEnvironment environment;
        environment.lang = FromQt(lang);
        // Nothing is installed by the test itself: this call must leave both the module and the
        // toolkit translation in place before the windows are built.
        const ApplicationEnvironment started = StartDesktopApplication(Application(), environment);
        // Loaded is expected to be false for Japanese, because the built-in table already holds
        // those texts.
        QCOMPARE(started.resourceModule.loaded, english);
        QCOMPARE(started.language.source, LanguageSource::Locale);

        const Windows windows;
        QCOMPARE(windows.main.startButton()->text(),
                 ToQt(english ? *english_->Find(2403) : LoadBuiltInString(2403)));
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (english) {
            QCOMPARE(YesButtonText(), QStringLiteral("Yes"));
        } else if (QFileInfo(folder + QStringLiteral("/qtbase_ja.qm")).isFile()) {
            QCOMPARE(YesButtonText(), QStringLiteral("はい"));
        }
    }
};

}  // namespace vonnet::gui::test

// The class is declared in a source file, so its generated meta-object code is included after it,
// at the end, where the full class definition is visible.
QTEST_MAIN(vonnet::gui::test::WindowTextsTest)
#include "WindowTextsTest.moc"
