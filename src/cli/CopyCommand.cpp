#include "cli/CopyCommand.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>

#include "cli/Cli.h"
#include "cli/TerminalCopyUi.h"
#include "core/app/CopyFlow.h"
#include "core/app/HistoryLoading.h"
#include "core/history/SettingsHistory.h"
#include "core/protocol/CommLibrarySettings.h"
#include "core/protocol/ExchangeTrace.h"

namespace vonnet::cli {

namespace {

constexpr char kUsage[] = "Usage: vonnet-cli copy FILE [--yes] [--comm-library PATH]\n";

constexpr char kHelp[] =
    "Usage: vonnet-cli copy FILE [--yes] [--comm-library PATH]\n"
    "\n"
    "Writes the settings of the history FILE into the base unit connected by USB, as the\n"
    "main window's Start does: waits until a supported base unit is connected (Ctrl-C\n"
    "cancels the wait and exits with 130), shows both units, asks y/N, writes and reports.\n"
    "Ctrl-C while the settings are being written ends the program at once; what the unit\n"
    "has taken by then stays written.\n"
    "\n"
    "  --yes                 do not ask: the confirmation is printed and taken as yes\n"
    "  --comm-library PATH   the USB communication library to load; a relative PATH is\n"
    "                        taken from the current folder. Without it, $VONNET_COMM_LIBRARY\n"
    "                        (a full path), else libVxLX900Comm.so beside the program\n"
    "                        (or, installed, in PREFIX/lib/vonnet; PREFIX is the folder\n"
    "                        above the program's)\n"
    "\n"
    "Exit status: 0 the settings were copied, 1 they were not (the message says why),\n"
    "2 wrong command line, 130 cancelled with Ctrl-C.\n";

// Set by Ctrl-C and read by the wait and the question; nothing else happens in the handler.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read inside a signal handler");

void OnInterrupt(int /*signal*/) {
    interrupted.store(true);
}

// Ctrl-C as a request to stop waiting or asking, for as long as the copy has not started.
// No SA_RESTART: a read of the answer is cut short instead of waiting for a line.
class InterruptFlag {
  public:
    InterruptFlag() {
        interrupted.store(false);
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        installed_ = ::sigaction(SIGINT, &action, &previous_) == 0;
    }
    ~InterruptFlag() { Restore(); }
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    // Gives Ctrl-C back its former effect.
    void Restore() {
        if (installed_) {
            ::sigaction(SIGINT, &previous_, nullptr);
            installed_ = false;
        }
    }

  private:
    struct sigaction previous_ {};
    bool installed_ = false;
};

std::unique_ptr<CommLibrary> LoadLibrary(const std::string& path, bool fromOption, bool trace,
                                         std::ostream& err) {
    if (path.empty()) {
        err << "vonnet-cli copy: the USB communication library cannot be located; set "
            << kCommLibraryEnvironment << " to its full path or give --comm-library PATH\n";
        return nullptr;
    }
    if (!std::filesystem::path(path).is_absolute()) {
        err << "vonnet-cli copy: the USB communication library must be named by a full path, "
               "not '"
            << path << "' (" << (fromOption ? "--comm-library" : kCommLibraryEnvironment) << ")\n";
        return nullptr;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        err << "vonnet-cli copy: there is no USB communication library at " << path << "\n";
        return nullptr;
    }
    std::unique_ptr<CommLibrary> library = LoadCommLibrary(path);
    if (!library) {
        err << "vonnet-cli copy: the USB communication library " << path
            << " cannot be loaded, or lacks one of its seven functions\n";
        return nullptr;
    }
    return WithTrace(std::move(library), trace);
}

}  // namespace

std::string CopyLibraryPath(const std::optional<std::string>& override,
                            const ProgramEnvironment& environment) {
    if (!override) {
        return CommLibraryPath(environment.commLibrary);
    }
    const std::filesystem::path path(*override);
    if (path.is_absolute()) {
        return path.string();
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

int RunCopy(std::span<const std::string> args, const ProgramEnvironment& environment,
            std::ostream& out, std::ostream& err, std::istream& in) {
    std::string path;
    bool assumeYes = false;
    std::optional<std::string> libraryOption;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return kExitOk;
        }
        if (arg == "--yes" || arg == "-y") {
            assumeYes = true;
        } else if (arg == "--comm-library" && i + 1 < args.size()) {
            libraryOption = args[++i];
        } else if (arg.starts_with("--comm-library=")) {
            libraryOption = arg.substr(15);
        } else if (arg.starts_with("-") || !path.empty()) {
            err << kUsage;
            return kExitUsage;
        } else {
            path = arg;
        }
    }
    if (path.empty() || (libraryOption && libraryOption->empty())) {
        err << kUsage;
        return kExitUsage;
    }

    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, path)) {
        err << *failure << "\n";
        return kExitFailed;
    }
    const std::unique_ptr<CommLibrary> library =
        LoadLibrary(CopyLibraryPath(libraryOption, environment), libraryOption.has_value(),
                    environment.trace, err);
    if (!library) {
        return kExitFailed;
    }

    InterruptFlag flag;
    TerminalCopyOptions options;
    options.assumeYes = assumeYes;
    options.showProgress = &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
    options.interrupted = &interrupted;
    // Once the user has said yes, Ctrl-C ends the program as usual: a copy half-way through
    // cannot be taken back anyway, and the user may not be kept waiting for a unit that
    // has stopped answering.
    options.onConfirmed = [&flag] { flag.Restore(); };
    TerminalCopyUi ui(*library, SystemClock(), in, out, err, std::move(options));
    CopyFlow flow(ui, *library);
    const CopyOutcome outcome = flow.StartCopy(history);
    switch (outcome) {
        case CopyOutcome::Copied:
            return kExitOk;
        case CopyOutcome::Cancelled:
            err << "vonnet-cli copy: cancelled; nothing was written\n";
            return kExitInterrupted;
        case CopyOutcome::Declined:
            if (interrupted.load()) {
                err << "vonnet-cli copy: cancelled; nothing was written\n";
                return kExitInterrupted;
            }
            out << "Nothing was written.\n";
            return kExitFailed;
        case CopyOutcome::NoHistory:
        case CopyOutcome::Unsupported:
        case CopyOutcome::Failed:
            break;
    }
    return kExitFailed;
}

}  // namespace vonnet::cli
