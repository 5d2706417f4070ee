// What a command line needs of its terminal: whether a standard stream is one, and Ctrl-C
// taken as a request to stop instead of the end of the program, for as long as a guard
// lives.
#pragma once

#include <atomic>
#include <csignal>
#include <string_view>

namespace vonnet::platform {

enum class StandardStream { Input, Output, Error };

// Whether the stream's file descriptor is a terminal.
bool IsTerminal(StandardStream stream);

// Set by Ctrl-C (SIGINT) while an InterruptGuard lives; read from anywhere. Nothing else
// happens in the handler.
const std::atomic<bool>& InterruptRequested();
// Forgets an earlier Ctrl-C, for a new operation.
void ClearInterruptRequest();

// Ctrl-C sets InterruptRequested() for the guard's life, and has its former effect again
// afterwards. SA_RESTART is not set, so that a read waiting for a line is cut short.
class InterruptGuard {
  public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

  private:
    struct sigaction previous_ {};
    bool installed_ = false;
};

// While a write to a unit runs, one that must not be left half done: the first SIGINT,
// SIGTERM or SIGHUP writes `notice` to standard error and changes nothing else, the second
// (and any later) sets StopRequested(). The signals have their former effect again when the
// guard ends. The notice is copied into the guard, since the handler may only write it.
class WritingGuard {
  public:
    explicit WritingGuard(std::string_view notice);
    ~WritingGuard();
    WritingGuard(const WritingGuard&) = delete;
    WritingGuard& operator=(const WritingGuard&) = delete;

    // Set by the second signal; read from anywhere.
    static const std::atomic<bool>& StopRequested();
    // How many of the signals arrived while the guard lived.
    static int SignalsSeen();

  private:
    static constexpr int kSignals = 3;
    struct sigaction previous_[kSignals] = {};
    bool installed_[kSignals] = {};
};

}  // namespace vonnet::platform
