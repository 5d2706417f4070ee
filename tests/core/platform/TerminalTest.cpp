// Ctrl-C under an interrupt guard: it sets the request instead of ending the program, and
// has its former effect again once the guard is gone.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "core/platform/Terminal.h"

namespace vonnet::platform {
namespace {

using Handler = void (*)(int);

Handler CurrentHandler(int signal = SIGINT) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(InterruptGuard, CtrlCIsARequestWhileTheGuardLives) {
    ClearInterruptRequest();
    ASSERT_EQ(CurrentHandler(), SIG_DFL);
    {
        const InterruptGuard guard;
        EXPECT_NE(CurrentHandler(), SIG_DFL);
        EXPECT_FALSE(InterruptRequested().load());
        ASSERT_EQ(std::raise(SIGINT), 0);  // would end the test without the guard
        EXPECT_TRUE(InterruptRequested().load());
    }
    EXPECT_EQ(CurrentHandler(), SIG_DFL);
    // The request stays until it is cleared: a wait that ended by it is told so afterwards.
    EXPECT_TRUE(InterruptRequested().load());
    ClearInterruptRequest();
    EXPECT_FALSE(InterruptRequested().load());
}

TEST(InterruptGuard, GivesBackTheHandlerThatWasThere) {
    const Handler ignore = SIG_IGN;
    std::signal(SIGINT, ignore);
    {
        const InterruptGuard guard;
        EXPECT_NE(CurrentHandler(), SIG_IGN);
    }
    EXPECT_EQ(CurrentHandler(), SIG_IGN);
    std::signal(SIGINT, SIG_DFL);
}

// A write that must not be left half done: the first signal of any of the three kinds is
// only told about, the second asks the write to stop, and nothing of it outlives the guard.
TEST(WritingGuard, TheFirstSignalIsANoticeTheSecondAStop) {
    for (const int second : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(second);
        testing::internal::CaptureStderr();
        {
            const WritingGuard guard("the copy finishes\n");
            EXPECT_FALSE(WritingGuard::StopRequested().load());
            ASSERT_EQ(std::raise(SIGTERM), 0);  // would end the test without the guard
            EXPECT_EQ(WritingGuard::SignalsSeen(), 1);
            EXPECT_FALSE(WritingGuard::StopRequested().load());
            ASSERT_EQ(std::raise(second), 0);
            EXPECT_EQ(WritingGuard::SignalsSeen(), 2);
            EXPECT_TRUE(WritingGuard::StopRequested().load());
        }
        // The notice is written once, by the first signal alone.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "the copy finishes\n");
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            EXPECT_EQ(CurrentHandler(signal), SIG_DFL) << signal;
        }
    }
}

TEST(WritingGuard, ANewGuardStartsAgainFromNoSignal) {
    {
        const WritingGuard guard("");
        ASSERT_EQ(std::raise(SIGINT), 0);
        ASSERT_EQ(std::raise(SIGINT), 0);
        ASSERT_TRUE(WritingGuard::StopRequested().load());
    }
    const WritingGuard next("");
    EXPECT_EQ(WritingGuard::SignalsSeen(), 0);
    EXPECT_FALSE(WritingGuard::StopRequested().load());
}

}  // namespace
}  // namespace vonnet::platform
