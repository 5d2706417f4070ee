// Standard output written straight to its descriptor: everything arrives in order, and a
// write that fails is known afterwards with its reason, a closed pipe apart from the rest.
#include "core/platform/StandardStreams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>

#include "tests/support/TempDir.h"

namespace vonnet::platform {
namespace {

// SIGPIPE ignored for the test's life, as StandardStreams does for a program.
class IgnoredSigpipe {
  public:
    IgnoredSigpipe() : former_(std::signal(SIGPIPE, SIG_IGN)) {}
    ~IgnoredSigpipe() { std::signal(SIGPIPE, former_); }
    IgnoredSigpipe(const IgnoredSigpipe&) = delete;
    IgnoredSigpipe& operator=(const IgnoredSigpipe&) = delete;

  private:
    void (*former_)(int);
};

// The write end of a pipe whose read end is already closed.
int ClosedPipe() {
    int ends[2];
    if (::pipe(ends) != 0) {
        return -1;
    }
    ::close(ends[0]);
    return ends[1];
}

// Descriptor 1 (or 2) on another file for the object's life; gtest's own output waits.
class RedirectedDescriptor {
  public:
    RedirectedDescriptor(int fd, int to) : fd_(fd), saved_(::dup(fd)) {
        std::fflush(nullptr);
        ::dup2(to, fd);
    }
    ~RedirectedDescriptor() {
        ::dup2(saved_, fd_);
        ::close(saved_);
        std::clearerr(fd_ == STDOUT_FILENO ? stdout : stderr);
    }
    RedirectedDescriptor(const RedirectedDescriptor&) = delete;
    RedirectedDescriptor& operator=(const RedirectedDescriptor&) = delete;

  private:
    int fd_;
    int saved_;
};

TEST(DescriptorBuffer, WritesSmallAndLargeTextsInTheirOrder) {
    test::TempDir dir;
    const std::string path = dir.File("out");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::string expected;
    {
        DescriptorBuffer buffer(fd);
        std::ostream out(&buffer);
        for (int i = 0; i < 200; ++i) {
            const std::string large(static_cast<std::size_t>(i * 97 % 20000), char('a' + i % 26));
            out << i << ' ' << large << '\n';
            out.put('.');
            expected += std::to_string(i) + ' ' + large + "\n.";
        }
        out.flush();
        EXPECT_TRUE(out.good());
        EXPECT_EQ(buffer.error(), 0);
    }
    ::close(fd);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);
}

TEST(DescriptorBuffer, KeepsTheReasonOfTheFirstFailedWrite) {
    const IgnoredSigpipe ignored;
    struct Case {
        const char* what;
        int fd;
        int error;
    };
    for (const Case& c : {Case{"/dev/full", ::open("/dev/full", O_WRONLY), ENOSPC},
                          Case{"closed pipe", ClosedPipe(), EPIPE}}) {
        ASSERT_GE(c.fd, 0) << c.what;
        DescriptorBuffer buffer(c.fd);
        std::ostream out(&buffer);
        out << "short";
        EXPECT_TRUE(out.good()) << c.what;  // still in the buffer
        out.flush();
        EXPECT_FALSE(out.good()) << c.what;
        EXPECT_EQ(buffer.error(), c.error) << c.what;
        out.clear();
        out << std::string(100000, 'x') << std::flush;  // dropped, the first reason kept
        EXPECT_FALSE(out.good()) << c.what;
        EXPECT_EQ(buffer.error(), c.error) << c.what;
        ::close(c.fd);
    }
}

// Each case points descriptor 1 or 2 at a full device or a closed pipe, writes through the
// C++ stream or the C library, and reads how Finish tells the end.
TEST(StandardStreams, FinishTellsHowEachStreamEnded) {
    struct Case {
        const char* what;
        int fd;
        bool closedPipe;
        bool throughC;
        StreamEnd out;
        StreamEnd err;
        const char* reason;
    };
    for (const Case& c : {
             Case{"out full", STDOUT_FILENO, false, false, StreamEnd::Failed, StreamEnd::Complete,
                  "No space left on device"},
             Case{"out full by printf", STDOUT_FILENO, false, true, StreamEnd::Failed,
                  StreamEnd::Complete, "No space left on device"},
             Case{"out closed", STDOUT_FILENO, true, false, StreamEnd::ClosedPipe,
                  StreamEnd::Complete, ""},
             Case{"err full", STDERR_FILENO, false, false, StreamEnd::Complete, StreamEnd::Failed,
                  ""},
             Case{"err closed", STDERR_FILENO, true, false, StreamEnd::Complete,
                  StreamEnd::ClosedPipe, ""},
         }) {
        const int to = c.closedPipe ? ClosedPipe() : ::open("/dev/full", O_WRONLY);
        ASSERT_GE(to, 0) << c.what;
        void (*formerSigpipe)(int) = std::signal(SIGPIPE, SIG_DFL);
        OutputCheck check;
        {
            const RedirectedDescriptor redirected(c.fd, to);
            StandardStreams streams;
            if (c.throughC) {
                // No line end, so that even a line-buffered stream keeps it until Finish.
                std::fputs("text", c.fd == STDOUT_FILENO ? stdout : stderr);
            } else {
                (c.fd == STDOUT_FILENO ? std::cout : std::cerr) << "text\n";
            }
            check = streams.Finish();
        }
        std::signal(SIGPIPE, formerSigpipe);
        std::cout.clear();
        std::cerr.clear();
        ::close(to);
        EXPECT_EQ(check.out, c.out) << c.what;
        EXPECT_EQ(check.err, c.err) << c.what;
        EXPECT_EQ(check.outReason, c.reason) << c.what;
    }
}

TEST(StandardStreams, AllWrittenIsComplete) {
    test::TempDir dir;
    const int to = ::open(dir.File("out").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(to, 0);
    OutputCheck check;
    {
        const RedirectedDescriptor redirected(STDOUT_FILENO, to);
        StandardStreams streams;
        std::cout << "all of it\n";
        check = streams.Finish();
    }
    ::close(to);
    EXPECT_EQ(check.out, StreamEnd::Complete);
    EXPECT_EQ(check.err, StreamEnd::Complete);
    std::ifstream in(dir.File("out"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "all of it\n");
}

}  // namespace
}  // namespace vonnet::platform
