// Ctrl-C under an interrupt guard: it sets the request instead of ending the program, and
// has its former effect again once the guard is gone.
#include <gtest/gtest.h>

#include <csignal>

#include "core/platform/Terminal.h"

namespace vonnet::platform {
namespace {

using Handler = void (*)(int);

Handler CurrentHandler() {
    struct sigaction current {};
    ::sigaction(SIGINT, nullptr, &current);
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

}  // namespace
}  // namespace vonnet::platform
