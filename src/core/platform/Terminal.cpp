#include "core/platform/Terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vonnet::platform {

namespace {

std::atomic<bool> interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set inside a signal handler");

void OnInterrupt(int /*signal*/) {
    interruptRequested.store(true);
}

constexpr int kWritingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The notice of the live WritingGuard; one guard lives at a time.
constexpr std::size_t kMaxNotice = 1024;
char writingNotice[kMaxNotice];
std::size_t writingNoticeLength = 0;
std::atomic<int> writingSignals{0};
std::atomic<bool> writingStop{false};
static_assert(std::atomic<int>::is_always_lock_free, "set inside a signal handler");

void OnWritingSignal(int /*signal*/) {
    if (writingSignals.fetch_add(1) == 0) {
        // Nothing to do if standard error is gone: the copy goes on either way.
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, writingNotice, writingNoticeLength);
        return;
    }
    writingStop.store(true);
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

WritingGuard::WritingGuard(std::string_view notice) {
    writingNoticeLength = std::min(notice.size(), kMaxNotice);
    std::memcpy(writingNotice, notice.data(), writingNoticeLength);
    writingSignals.store(0);
    writingStop.store(false);
    struct sigaction action {};
    action.sa_handler = OnWritingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignals; ++i) {
        installed_[i] = ::sigaction(kWritingSignals[i], &action, &previous_[i]) == 0;
    }
}

WritingGuard::~WritingGuard() {
    for (int i = 0; i < kSignals; ++i) {
        if (installed_[i]) {
            ::sigaction(kWritingSignals[i], &previous_[i], nullptr);
        }
    }
}

const std::atomic<bool>& WritingGuard::StopRequested() {
    return writingStop;
}

int WritingGuard::SignalsSeen() {
    return writingSignals.load();
}

}  // namespace vonnet::platform
