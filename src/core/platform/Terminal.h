// What a command line needs of its terminal: whether a standard stream is one, and Ctrl-C
// taken as a request to stop instead of the end of the program, for as long as a guard
// lives.
#pragma once

#include <atomic>
#include <csignal>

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

}  // namespace vonnet::platform
