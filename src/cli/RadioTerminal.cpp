#include "cli/RadioTerminal.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

#include "cli/CopyCommand.h"
#include "core/protocol/CommLibrarySettings.h"
#include "core/protocol/ExchangeTrace.h"

namespace vonnet::cli {

namespace {

constexpr std::string_view kCommLibraryOption = "--comm-library";

// Set by Ctrl-C while a wait or a question runs; nothing else happens in the handler.
std::atomic<bool> interruptedFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set inside a signal handler");

void OnInterrupt(int /*signal*/) {
    interruptedFlag.store(true);
}

// Ctrl-C as a request to stop, for the life of the guard. No SA_RESTART, so that a read of
// the answer is cut short instead of waiting for a line. Outside the guard Ctrl-C ends the
// program as usual: a transfer to the unit is never left waiting for a flag nobody reads.
class InterruptGuard {
  public:
    InterruptGuard() {
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        installed_ = ::sigaction(SIGINT, &action, &previous_) == 0;
    }
    ~InterruptGuard() {
        if (installed_) {
            ::sigaction(SIGINT, &previous_, nullptr);
        }
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

  private:
    struct sigaction previous_ {};
    bool installed_ = false;
};

TerminalCopyOptions TerminalOptions(const std::ostream& out, bool assumeYes) {
    TerminalCopyOptions options;
    options.assumeYes = assumeYes;
    options.showProgress = &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
    options.interrupted = &interruptedFlag;
    return options;
}

template <typename Control>
bool EnabledIn(const std::map<Control, bool>& states, Control control) {
    const auto found = states.find(control);
    return found == states.end() || found->second;
}

}  // namespace

std::unique_ptr<CommLibrary> LoadRadioLibrary(std::string_view command,
                                              const std::optional<std::string>& option,
                                              const ProgramEnvironment& environment,
                                              std::ostream& err) {
    const std::string path = CopyLibraryPath(option, environment);
    const std::string_view source = option ? kCommLibraryOption : kCommLibraryEnvironment;
    if (path.empty()) {
        err << "vonnet-cli " << command << ": the USB communication library cannot be located; set "
            << kCommLibraryEnvironment << " to its full path or give --comm-library PATH\n";
        return nullptr;
    }
    if (!std::filesystem::path(path).is_absolute()) {
        err << "vonnet-cli " << command
            << ": the USB communication library must be named by a full path, not '" << path
            << "' (" << source << ")\n";
        return nullptr;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        err << "vonnet-cli " << command << ": there is no USB communication library at " << path
            << "\n";
        return nullptr;
    }
    std::unique_ptr<CommLibrary> library = LoadCommLibrary(path);
    if (!library) {
        err << "vonnet-cli " << command << ": the USB communication library " << path
            << " cannot be loaded, or lacks one of its seven functions\n";
        return nullptr;
    }
    return WithTrace(std::move(library), environment.trace);
}

bool TakeCommLibraryOption(std::span<const std::string> args, std::size_t& i,
                           std::optional<std::string>& option, bool& missingValue) {
    const std::string& arg = args[i];
    if (arg == kCommLibraryOption) {
        if (i + 1 >= args.size()) {
            missingValue = true;
            return true;
        }
        option = args[++i];
        return true;
    }
    if (arg.size() > kCommLibraryOption.size() && arg.starts_with(kCommLibraryOption) &&
        arg[kCommLibraryOption.size()] == '=') {
        option = arg.substr(kCommLibraryOption.size() + 1);
        return true;
    }
    return false;
}

RadioTerminal::RadioTerminal(CommLibrary& library, Clock& clock, std::istream& in,
                             std::ostream& out, std::ostream& err, bool assumeYes)
    : terminal_(library, clock, in, out, err, TerminalOptions(out, assumeYes)) {
    interruptedFlag.store(false);
}

std::uint32_t RadioTerminal::WaitForUnit(const std::string& caption) {
    const InterruptGuard guard;
    return terminal_.WaitForUnit(caption);
}

bool RadioTerminal::Confirm(const std::string& text, const std::string& caption) {
    const InterruptGuard guard;
    return terminal_.Confirm(text, caption);
}

void RadioTerminal::ShowMessage(const std::string& text, const std::string& caption,
                                MessageStyle style) {
    terminal_.ShowMessage(text, caption, style);
}

bool RadioTerminal::interrupted() const {
    return interruptedFlag.load();
}

bool TerminalBaseChannelUi::IsEnabled(BaseChannelControl control) {
    return EnabledIn(enabled_, control);
}

void TerminalBaseChannelUi::SetEnabled(BaseChannelControl control, bool enabled) {
    enabled_[control] = enabled;
}

std::uint32_t TerminalBaseChannelUi::WaitForUnit(const std::string& caption) {
    return terminal_.WaitForUnit(caption);
}

bool TerminalBaseChannelUi::Confirm(const std::string& text, const std::string& caption) {
    return terminal_.Confirm(text, caption);
}

void TerminalBaseChannelUi::ShowMessage(const std::string& text, const std::string& caption,
                                        MessageStyle style) {
    terminal_.ShowMessage(text, caption, style);
}

bool TerminalRemoteChannelUi::IsEnabled(RemoteChannelControl control) {
    return EnabledIn(enabled_, control);
}

void TerminalRemoteChannelUi::SetEnabled(RemoteChannelControl control, bool enabled) {
    enabled_[control] = enabled;
}

std::uint32_t TerminalRemoteChannelUi::WaitForUnit(const std::string& caption) {
    return terminal_.WaitForUnit(caption);
}

bool TerminalRemoteChannelUi::Confirm(const std::string& text, const std::string& caption) {
    return terminal_.Confirm(text, caption);
}

void TerminalRemoteChannelUi::ShowMessage(const std::string& text, const std::string& caption,
                                          MessageStyle style) {
    terminal_.ShowMessage(text, caption, style);
}

}  // namespace vonnet::cli
