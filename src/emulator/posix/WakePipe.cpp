#include "emulator/posix/WakePipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace vonnet::emu::posix {

namespace {

std::atomic<int> signalPipe{-1};
struct sigaction formerInterrupt {};
struct sigaction formerTerminate {};

extern "C" void NotifyOnSignal(int) {
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    NotifyPipe(signalPipe.load());
    errno = saved;
}

}  // namespace

WakePipe::WakePipe() {
    int fds[2] = {-1, -1};
    // Non-blocking, so that a full pipe cannot hold up a signal handler.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        read_.Reset(fds[0]);
        write_.Reset(fds[1]);
    }
}

void WakePipe::Notify() const {
    NotifyPipe(write_.get());
}

void WakePipe::Drain() const {
    char bytes[64];
    // The read end does not block: it stops at an empty pipe.
    while (::read(read_.get(), bytes, sizeof(bytes)) > 0) {
    }
}

Wakening WaitForSocketOrPipe(const UnixSocket& socket, const WakePipe& pipe,
                             std::chrono::milliseconds span) {
    pollfd fds[2] = {{socket.fd(), POLLIN, 0}, {pipe.readFd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, static_cast<int>(span.count()));
    Wakening woken;
    if (ready < 0) {
        woken.failed = errno != EINTR;
        return woken;
    }
    woken.socket = (fds[0].revents & POLLIN) != 0;
    // The byte is not read here, so the pipe stays readable and later waits return at once as
    // well.
    woken.pipe = fds[1].revents != 0;
    return woken;
}

void NotifyPipe(int writeFd) {
    if (writeFd < 0) {
        return;
    }
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(writeFd, &byte, 1);
}

StopOnSignals::StopOnSignals(const WakePipe& pipe) {
    // Stored before the handlers go in, so that a signal arriving right after finds the pipe.
    signalPipe.store(pipe.writeFd());
    struct sigaction action {};
    action.sa_handler = NotifyOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &formerInterrupt);
    ::sigaction(SIGTERM, &action, &formerTerminate);
}

StopOnSignals::~StopOnSignals() {
    ::sigaction(SIGINT, &formerInterrupt, nullptr);
    ::sigaction(SIGTERM, &formerTerminate, nullptr);
    // Cleared only after the former handlers are back, for the same reason.
    signalPipe.store(-1);
}

}  // namespace vonnet::emu::posix
