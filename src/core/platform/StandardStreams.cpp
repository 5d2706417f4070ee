#include "core/platform/StandardStreams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace vonnet::platform {

namespace {

StreamEnd EndOf(int error, bool failed) {
    if (error == EPIPE) {
        return StreamEnd::ClosedPipe;
    }
    return failed || error != 0 ? StreamEnd::Failed : StreamEnd::Complete;
}

// The C library's stream, flushed; the error number of a failure (EIO when it failed
// earlier and its reason is gone), else 0.
int FlushC(std::FILE* stream) {
    errno = 0;
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

}  // namespace

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd), direct_(::isatty(fd) == 1) {
    // Without a put area every character comes to overflow or xsputn, which write it.
    if (!direct_) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
}

DescriptorBuffer::~DescriptorBuffer() {
    Drain();
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char character = traits_type::to_char_type(c);
    if (direct_) {
        return WriteAll(&character, 1) ? c : traits_type::eof();
    }
    *pptr() = character;
    pbump(1);
    return c;
}

std::streamsize DescriptorBuffer::xsputn(const char* s, std::streamsize n) {
    if (n <= 0) {
        return 0;
    }
    const auto size = static_cast<std::size_t>(n);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // Too long for the room left: what is buffered goes first, then this in one write.
    if (!Drain() || !WriteAll(s, size)) {
        return 0;
    }
    return n;
}

int DescriptorBuffer::sync() {
    return Drain() ? 0 : -1;
}

bool DescriptorBuffer::Drain() {
    if (direct_) {
        return error_ == 0;
    }
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return WriteAll(buffer_.data(), size);
}

bool DescriptorBuffer::WriteAll(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (error_ == 0 && done < size) {
        const ssize_t wrote = ::write(fd_, data + done, size - done);
        if (wrote >= 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor inherited in non-blocking mode: wait until it takes more.
            pollfd ready{fd_, POLLOUT, 0};
            ::poll(&ready, 1, -1);
        } else if (errno != EINTR) {
            error_ = errno;
        }
    }
    return error_ == 0;
}

StandardStreams::StandardStreams()
    : out_(STDOUT_FILENO),
      err_(STDERR_FILENO),
      formerOut_(std::cout.rdbuf(&out_)),
      formerErr_(std::cerr.rdbuf(&err_)) {
    std::signal(SIGPIPE, SIG_IGN);
}

StandardStreams::~StandardStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(formerOut_);
    std::cerr.rdbuf(formerErr_);
}

OutputCheck StandardStreams::Finish() {
    // The streams' own state counts too: a failure they saw is one, whatever its reason.
    const bool outFailed = !std::cout.flush() || out_.pubsync() != 0;
    const bool errFailed = !std::cerr.flush() || err_.pubsync() != 0;
    const int outC = FlushC(stdout);
    const int errC = FlushC(stderr);
    const int outError = out_.error() != 0 ? out_.error() : outC;
    const int errError = err_.error() != 0 ? err_.error() : errC;

    OutputCheck check;
    check.out = EndOf(outError, outFailed);
    check.err = EndOf(errError, errFailed);
    if (check.out == StreamEnd::Failed && outError != 0) {
        check.outReason = std::strerror(outError);
    }
    return check;
}

}  // namespace vonnet::platform
