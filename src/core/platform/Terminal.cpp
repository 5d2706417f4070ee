#include "core/platform/Terminal.h"

#include <unistd.h>

namespace vonnet::platform {

namespace {

std::atomic<bool> interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set inside a signal handler");

void OnInterrupt(int /*signal*/) {
    interruptRequested.store(true);
}

int DescriptorOf(StandardStream stream) {
    switch (stream) {
        case StandardStream::Input:
            return STDIN_FILENO;
        case StandardStream::Output:
            return STDOUT_FILENO;
        case StandardStream::Error:
            break;
    }
    return STDERR_FILENO;
}

}  // namespace

bool IsTerminal(StandardStream stream) {
    return ::isatty(DescriptorOf(stream)) == 1;
}

const std::atomic<bool>& InterruptRequested() {
    return interruptRequested;
}

void ClearInterruptRequest() {
    interruptRequested.store(false);
}

InterruptGuard::InterruptGuard() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    installed_ = ::sigaction(SIGINT, &action, &previous_) == 0;
}

InterruptGuard::~InterruptGuard() {
    if (installed_) {
        ::sigaction(SIGINT, &previous_, nullptr);
    }
}

}  // namespace vonnet::platform
