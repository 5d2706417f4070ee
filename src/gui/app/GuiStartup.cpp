#include "gui/app/GuiStartup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <ostream>

#include "core/app/CopyLog.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/platform/ProgramFile.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrarySettings.h"
#include "gui/app/VonnetDlg.h"
#include "gui/common/Prompter.h"
#include "gui/common/QtText.h"

namespace vonnet::gui {

namespace {

// The toolkit's texts are in English already.
constexpr char kToolkitOwnLanguage[] = "en";
// The application's child that holds the translation, found again by this name.
constexpr char kToolkitTranslatorName[] = "vonnet-toolkit-translation";

// A language as the toolkit names its translations ("ja", "pt_BR"): a text from a module
// must not lead the file name out of the translations folder.
bool IsLanguageName(const std::string& language) {
    // An empty name is refused, and so is one with a dot, a slash or a hyphen: "pt_BR" passes,
    // "pt-BR" and "../ja" do not.
    return !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

}  // namespace

// The first match in command-line order wins, so "--version --help" gives Version. Other arguments
// are passed over without complaint, because the toolkit's own options are still among them at
// this point.
EarlyAction EarlyActionOf(std::span<const std::string> args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            return EarlyAction::Help;
        }
        if (arg == "--version") {
            return EarlyAction::Version;
        }
    }
    return EarlyAction::Run;
}

std::string UsageText() {
    return "Usage: vonnet [--help] [--version] [toolkit options such as -platform NAME]\n"
           "\n"
           "Opens the main window: choose a settings history file (*.dat), see its settings,\n"
           "copy them into the base unit connected by USB (Start), change frequency channels\n"
           "from the Operation menu.\n"
           "\n"
           "Language: Japanese (built in), or English in an English locale (LANG=en_US.UTF-8)\n"
           "from <prefix>/share/vonnet/lang/en.lang; VONNET_LANG=ja|en and a module of your\n"
           "own, ~/.config/vonnet/vonnet.lang, come first.\n"
           "\n"
           "Files found by the program's own name beside it (an installed program also looks\n"
           "in <prefix>/share/vonnet, and for the library in <prefix>/lib/vonnet):\n"
           "  vonnet.lang         language module for a locale that names no language\n"
           "  vonnet.chm          the help file, shown by the desktop's viewer\n"
           "  libVxLX900Comm.so   the USB communication library; without it no base unit\n"
           "                      is ever found\n"
           "\n"
           "Environment:\n"
           "  LC_ALL, LC_MESSAGES, LANG  the first one set chooses the language\n"
           "  VONNET_LANG=ja|en    the language, whatever the locale\n"
           "  XDG_CONFIG_HOME      the folder of your own module (vonnet/vonnet.lang in it)\n"
           "  VONNET_COMM_LIBRARY  full path of another USB library (the emulator's)\n"
           "  VONNET_TRACE=1       every exchange with a unit written to standard error\n"
           "\n"
           "Options:\n"
           "  -h, --help     this text\n"
           "  --version      the program's name and version\n";
}

std::string VersionText() {
    return LoadBuiltInString(ids::kAppName) + " " + LoadBuiltInString(ids::kVersion);
}

// Ends without a line break; the caller adds it.
std::string UnknownArgumentText(const std::string& argument) {
    return "vonnet: unknown option '" + argument + "'\nTry 'vonnet --help' for more information.";
}

// Skips the program's name at index 0 and turns a null entry into an empty text. It is called both
// before and after QApplication is built, and the second result is shorter by the options the
// toolkit took.
std::vector<std::string> LeftoverArguments(int argc, char** argv) {
    std::vector<std::string> left;
    for (int i = 1; i < argc; ++i) {
        left.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return left;
}

// The substitute library finds no unit of any family, and its other calls fail at once with the
// library's own codes, so callers need no special case for a missing library.
std::int32_t UnpluggedCommLibrary::GetConnectNum(UnitSelector /*family*/) {
    return 0;
}

// Leaves the caller's span untouched; the count of 0 says that nothing in it is valid.
std::int32_t UnpluggedCommLibrary::GetSerial(std::span<std::uint32_t> /*serials*/,
                                             UnitSelector /*family*/) {
    return 0;
}

std::int32_t UnpluggedCommLibrary::OpenUSBComm(std::uint32_t /*serial*/) {
    return kCommUsbOpenError;
}

std::int32_t UnpluggedCommLibrary::CloseComm(std::uint32_t /*serial*/) {
    return kCommUsbOpenError;
}

std::int32_t UnpluggedCommLibrary::ClearCommBuf(std::uint32_t /*serial*/,
                                                std::int32_t /*direction*/) {
    return kCommUsbOpenError;
}

std::int32_t UnpluggedCommLibrary::SendComm(std::uint32_t /*serial*/, ByteView /*frame*/) {
    return kCommSendError;
}

// Reports a timeout at once, without waiting for the time given and without writing to the buffer.
std::int32_t UnpluggedCommLibrary::RecvComm(std::uint32_t /*serial*/,
                                            std::span<std::uint8_t> /*buffer*/,
                                            std::int32_t /*timeout*/) {
    return kCommReceiveTimeout;
}

std::unique_ptr<CommLibrary> OpenCommLibrary(const ProgramEnvironment& environment) {
    if (std::unique_ptr<CommLibrary> library =
            LoadConfiguredCommLibrary(environment.commLibrary, environment.trace)) {
        return library;
    }
    return std::make_unique<UnpluggedCommLibrary>();
}

bool InstallToolkitTranslation(QApplication& app) {
    if (auto* earlier = app.findChild<QTranslator*>(QLatin1String(kToolkitTranslatorName),
                                                    Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }
    const std::string language = LoadResString(ids::kToolkitLanguage);
    if (!IsLanguageName(language) || language == kToolkitOwnLanguage) {
        return false;
    }
    // The exact file only: the toolkit's own search would fall back to "qtbase.qm".
    const QString file =
        QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            .filePath(QStringLiteral("qtbase_") + ToQt(language) + QStringLiteral(".qm"));
    if (!QFileInfo(file).isFile()) {
        return false;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) {
        return false;
    }
    translator->setObjectName(QLatin1String(kToolkitTranslatorName));
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}

ApplicationEnvironment StartDesktopApplication(QApplication& app,
                                               const LanguageEnvironment& language) {
    ApplicationEnvironment environment =
        StartApplication(SplitProgramPath(platform::ProgramFilePath()), language);
    InstallToolkitTranslation(app);
    QApplication::setApplicationName(ToQt(environment.applicationName));
    QApplication::setApplicationDisplayName(ToQt(environment.applicationName));
    app.setWindowIcon(ProgramIcon());
    return environment;
}

int RunDesktopProgram(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const ProgramEnvironment programEnvironment = ReadProgramEnvironment();
    const std::vector<std::string> args = LeftoverArguments(argc, argv);
    // Answered before the toolkit starts, so that they work without a display.
    switch (EarlyActionOf(args)) {
        case EarlyAction::Help:
            out << UsageText();
            return kExitOk;
        case EarlyAction::Version:
            out << VersionText() << "\n";
            return kExitOk;
        case EarlyAction::Run:
            break;
    }

    QApplication app(argc, argv);
    // The toolkit has taken its own options out of argv; anything left is not ours either.
    if (const std::vector<std::string> left = LeftoverArguments(argc, argv); !left.empty()) {
        err << UnknownArgumentText(left.front()) << "\n";
        return kExitUsage;
    }
    const ApplicationEnvironment environment =
        StartDesktopApplication(app, programEnvironment.language);

    const std::unique_ptr<CommLibrary> library = OpenCommLibrary(programEnvironment);
    QtPrompter prompter;
    const GuiContext context{prompter,
                             *library,
                             SystemClock(),
                             environment.helpPath,
                             environment.applicationName,
                             CopyLogPath(programEnvironment)};
    {
        CVonnetDlg window(context);
        window.exec();
    }
    // The help file went to the desktop's own viewer, which is not ours to close.
    return kExitOk;
}

}  // namespace vonnet::gui
