// Drives the main window through a copy, opens both radio dialogs and runs a short series
// copy against the emulator, saving every window as it appears: the pictures of the README.
//
// vonnet-screenshots --out DIR --sample FILE --comm-library PATH [--lang FILE] [--only-main]
// The emulator daemon is the one VONNET_EMULATOR_SOCKET names; the tool plugs its own unit.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/LanguageModule.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/protocol/CommLibrarySettings.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "gui/app/CopyProgressDialog.h"
#include "gui/app/GuiStartup.h"
#include "gui/app/VonnetDlg.h"
#include "gui/common/Prompter.h"
#include "gui/common/QtText.h"
#include "gui/dialogs/DlgChangeBaseFreqAndBand.h"
#include "gui/dialogs/DlgChangeRemoteFreq.h"
#include "gui/dialogs/SeriesDialog.h"
#include "gui/wait/WaitUnitDialog.h"

namespace {

using vonnet::gui::ToQt;

// The folder, the sample and the library are required; lang may stay empty, which keeps the
// built-in texts.
struct Options {
    QString out;
    std::string sample;
    std::string commLibrary;
    std::string lang;
    bool onlyMain = false;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option standing last without its value matches no branch and ends in the usage
        // message. The word after an option is taken as its value whatever it looks like, and a
        // repeated option keeps the last value.
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--sample" && hasValue) {
            options.sample = argv[++i];
        } else if (arg == "--comm-library" && hasValue) {
            options.commLibrary = argv[++i];
        } else if (arg == "--lang" && hasValue) {
            options.lang = argv[++i];
        } else if (arg == "--only-main") {
            options.onlyMain = true;
        } else {
            return std::nullopt;
        }
    }
    if (options.out.isEmpty() || options.sample.empty() || options.commLibrary.empty()) {
        return std::nullopt;
    }
    return options;
}

// Takes the pictures and remembers whether anything went wrong. A failure does not stop the run,
// so the remaining pictures are still tried, and main turns failed() into the exit status.
class Shooter {
  public:
    explicit Shooter(QString folder) : folder_(std::move(folder)) {}

    void Save(QWidget* window, const QString& name) {
        if (window == nullptr) {
            std::fprintf(stderr, "vonnet-screenshots: no window for %s\n", qPrintable(name));
            failed_ = true;
            return;
        }
        // Lets pending layout and paint events run first, so that the picture shows the window's
        // current state.
        QApplication::processEvents();
        const QString path = QDir(folder_).filePath(name + ".png");
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "vonnet-screenshots: cannot save %s\n", qPrintable(path));
            failed_ = true;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    }

    // Calls `act` once the active modal window satisfies `ready`, looking every 50 ms for at
    // most 20 s.
    void WhenModal(const std::function<bool(QWidget*)>& ready,
                   const std::function<void(QWidget*)>& act, int triesLeft = 400) {
        // Has to be armed before the call that opens the modal window, because that call blocks:
        // the timer then fires within the window's own event loop. The callbacks are copied into
        // each new timer, but what they capture by reference, and this object, must outlive the
        // wait.
        QTimer::singleShot(50, [this, ready, act, triesLeft] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && ready(modal)) {
                act(modal);
            } else if (triesLeft > 0) {
                WhenModal(ready, act, triesLeft - 1);
            } else {
                std::fprintf(stderr, "vonnet-screenshots: a window did not appear\n");
                failed_ = true;
                // Whatever modal window is in front is closed, so that the blocking call behind it
                // can return and the tool does not hang.
                if (modal != nullptr) {
                    modal->close();
                }
            }
        });
    }

    bool failed() const noexcept { return failed_; }

  private:
    QString folder_;
    bool failed_ = false;
};

// The real message boxes, each saved under the next name and answered Yes (or OK) once
// it has been painted.
class ShootingPrompter final : public vonnet::gui::Prompter {
  public:
    explicit ShootingPrompter(Shooter& shooter) : shooter_(shooter) {}

    int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                   unsigned style) override {
        // The name is taken now and copied into the callback, so each box uses up one name in the
        // order shown. Once the names run out, boxes are still answered but not saved.
        const QString name = names.empty() ? QString() : names.front();
        if (!names.empty()) {
            names.erase(names.begin());
        }
        shooter_.WhenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                           [this, name](QWidget* w) {
                               auto* box = qobject_cast<QMessageBox*>(w);
                               if (!name.isEmpty()) {
                                   shooter_.Save(box, name);
                               }
                               // Yes is looked for first, so a question is agreed to and the
                               // operation goes on; a plain notice has only OK.
                               QAbstractButton* answer = box->button(QMessageBox::Yes);
                               if (answer == nullptr) {
                                   answer = box->button(QMessageBox::Ok);
                               }
                               answer->click();
                           });
        // Blocks until the callback armed above has clicked the answer, and returns that answer as
        // a user's click would give it.
        return real_.MessageBox(parent, text, caption, style);
    }
    std::optional<std::string> OpenFileName(QWidget* parent,
                                            const vonnet::gui::OpenFileRequest& request) override {
        return real_.OpenFileName(parent, request);
    }
    std::optional<std::string> SaveFileName(QWidget* parent,
                                            const vonnet::gui::SaveFileRequest& request) override {
        return real_.SaveFileName(parent, request);
    }
    // Opens nothing, so that no outside program starts during the run.
    bool OpenWithDesktop(const std::string&) override { return false; }

    // Filled by main just before the call that shows the boxes.
    std::vector<QString> names;

  private:
    Shooter& shooter_;
    vonnet::gui::QtPrompter real_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Parsed after QApplication is made, since that removes the options Qt knows from argc and
    // argv; left in, they would count as unknown here.
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: vonnet-screenshots --out DIR --sample FILE --comm-library PATH "
                     "[--lang FILE] [--only-main]\n");
        return 2;
    }
    // Comes before any window is built, so that windows take their texts from the chosen language.
    if (!options->lang.empty() && !vonnet::InstallLanguageModule(options->lang).loaded) {
        std::fprintf(stderr, "vonnet-screenshots: cannot read %s\n", options->lang.c_str());
        return 1;
    }
    vonnet::gui::InstallToolkitTranslation(app);
    std::unique_ptr<vonnet::CommLibrary> library = vonnet::LoadCommLibrary(options->commLibrary);
    if (!library) {
        std::fprintf(stderr, "vonnet-screenshots: cannot load %s\n", options->commLibrary.c_str());
        return 1;
    }
    vonnet::emu::ControlClient control(vonnet::emu::posix::ConfiguredSocketPath());
    std::vector<vonnet::emu::wire::UnitEntry> units;
    if (const auto listed = control.List(units); !listed.ok()) {
        std::fprintf(stderr, "vonnet-screenshots: emulator: %s\n", listed.error.c_str());
        return 1;
    }
    // Clears the daemon of units already plugged, whoever plugged them, as a unit already there
    // would spare the copy its wait. Even an --only-main run does this.
    for (const auto& unit : units) {
        control.Unplug(unit.serial);
    }

    // The order of these locals matters: they are destroyed in reverse, so the windows go before
    // the context, and the context before the prompter, the shooter and the library.
    Shooter shooter(options->out);
    ShootingPrompter prompter(shooter);
    vonnet::gui::GuiContext context{prompter, *library, vonnet::SystemClock(), "", "Vonnet"};
    vonnet::gui::CVonnetDlg window(context);
    window.resize(760, 560);
    window.show();
    window.pathBox()->setText(QString::fromLocal8Bit(options->sample.c_str()));
    window.LoadHistoryFromEdit();
    // Only the main window's picture carries the suffix: main-window.png without --lang,
    // main-window-en.png with it. The other names are the same in both runs, so two full runs into
    // one folder overwrite each other's.
    const QString suffix = options->lang.empty() ? QString() : QStringLiteral("-en");
    shooter.Save(&window, "main-window" + suffix);
    if (options->onlyMain) {
        return shooter.failed() ? 1 : 0;
    }

    // The copy: the wait window with no unit yet; then a unit whose replies take a while, so
    // that the progress window can be seen; the question and the success message.
    std::uint32_t serial = 0;
    // This watcher and the one for the progress window are both armed before StartCopy and wait
    // side by side, each acting only on its own kind of dialog.
    shooter.WhenModal([](QWidget* w) { return qobject_cast<vonnet::gui::WaitUnitDialog*>(w); },
                      [&](QWidget* w) {
                          // Saved before the unit is plugged, because the plug is what ends the
                          // wait.
                          shooter.Save(w, "wait-dialog");
                          control.Plug("LX-900AW", 0x50A04D21u, {"--remote", "LX-911"}, serial);
                          control.Fault(serial, {"delay", "40"});
                      });
    prompter.names = {"confirmation", "copied"};
    shooter.WhenModal(
        [](QWidget* w) {
            auto* progress = qobject_cast<vonnet::gui::CopyProgressDialog*>(w);
            // An empty byte count means that nothing has been shown as transferred yet, which
            // would make a poor picture.
            return progress != nullptr && !progress->bytesText().isEmpty();
        },
        [&](QWidget* w) { shooter.Save(w, "progress"); });
    // The watchers fire during this call. The next line needs it to have run its course, since
    // serial is filled in by the wait window's callback.
    window.StartCopy();
    // Takes the delay off again, so that reading the table below runs at normal speed.
    control.Fault(serial, {"clear"});

    // The radio dialogs, the base unit's table read in.
    vonnet::gui::DlgChangeBaseFreqAndBand baseDialog(context, &window);
    // Shown with show(), which does not block, so this dialog needs no watcher and main can drive
    // it directly.
    baseDialog.show();
    baseDialog.OnRead();
    shooter.Save(&baseDialog, "base-channel");
    baseDialog.close();

    vonnet::gui::DlgChangeRemoteFreq remoteDialog(context, &window);
    remoteDialog.show();
    shooter.Save(&remoteDialog, "remote-channel");
    remoteDialog.close();

    // The unit stays plugged through both radio dialogs and goes now, so that the series starts
    // with a bench of its own.
    control.Unplug(serial);

    // The series window after a short series at a bench played here, on each notice but the
    // wait's: a unit verified, one that refuses its WNETP, the first plugged again (skipped)
    // and one more, the second verified of the two asked for.
    std::uint32_t first = 0;
    std::uint32_t failing = 0;
    std::uint32_t last = 0;
    // Asks for no particular serial; the one given comes back in first, which the second step
    // needs to plug the same unit again.
    control.Plug("LX-900AW", std::nullopt, {}, first);
    // One step for each notice that counts. After the first unit is verified, step one swaps in
    // the failing unit; after the failure, step two brings back the first; after the skip, step
    // three plugs the last. The fourth notice finds the bench empty.
    std::deque<std::function<void()>> bench = {
        [&] {
            control.Unplug(first);
            control.Plug("LX-900AW", std::nullopt, {}, failing);
            control.Fault(failing, {"status", "WNETP", "2", "5"});
        },
        [&] {
            control.Unplug(failing);
            std::uint32_t again = 0;
            // Plugged under the serial already verified, so again equals first and the next step
            // can unplug it by first.
            control.Plug("LX-900AW", first, {}, again);
        },
        [&] {
            control.Unplug(first);
            control.Plug("LX-900AW", std::nullopt, {}, last);
        },
    };
    const std::string waiting = vonnet::LoadResString(vonnet::ids::kSeriesWaiting);
    // A shown notice has its number filled in, so only the text in front of "%d" can be compared.
    // Taking it from the string table keeps the test right in any language.
    const QString waitingStart = ToQt(waiting.substr(0, waiting.find("%d")));
    vonnet::gui::SeriesDialog series(context, window.history(), options->sample, &window);
    QObject::connect(&series, &vonnet::gui::SeriesDialog::noticeShown, [&](const QString& text) {
        if (!text.startsWith(waitingStart) && !bench.empty()) {
            // Taken off the queue before it runs, so that a notice arriving while it swaps units
            // would get the following step, not this one again.
            auto step = std::move(bench.front());
            bench.pop_front();
            step();
        }
    });
    QEventLoop ended;
    // Both connections are made before the series starts, so neither an early notice nor the end
    // is missed.
    QObject::connect(&series, &vonnet::gui::SeriesDialog::seriesEnded, &ended, &QEventLoop::quit);
    // Has to match the bench, which offers exactly two units that can be verified, first and last;
    // a higher count would leave the series waiting.
    series.countBox()->setValue(2);
    series.show();
    series.StartOrStop();
    // Keeps main here while the series and the bench steps run on events, until seriesEnded.
    ended.exec();
    shooter.Save(&series, "series");
    series.close();
    // The steps have already unplugged the other units, so this leaves none of the tool's own
    // behind.
    control.Unplug(last);
    return shooter.failed() ? 1 : 0;
}
