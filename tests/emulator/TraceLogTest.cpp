// The daemon's trace ring: bounded, numbered, and waking its followers.
#include <gtest/gtest.h>

#include <thread>

#include "daemon/TraceLog.h"

namespace vonnet::emu {
namespace {

// Lines are numbered from 0 and a reader passes the number it wants next. With room for three, c,
// d and e remain as 2 to 4, so asking from 0 skips a and b and moves next to 5.
TEST(TraceLogTest, KeepsOnlyTheMostRecentLinesAndSkipsTheLostOnes) {
    TraceLog log(3);
    for (const char* line : {"a", "b", "c", "d", "e"}) {
        log.Add(line);
    }
    std::uint64_t next = 0;
    EXPECT_EQ(log.Since(next), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(next, 5u);
    EXPECT_TRUE(log.Since(next).empty());
    log.Add("f");
    EXPECT_EQ(log.Since(next), (std::vector<std::string>{"f"}));
    // A reader that fell behind the ring gets what is left, from the oldest kept.
    std::uint64_t behind = 1;
    EXPECT_EQ(log.Since(behind), (std::vector<std::string>{"d", "e", "f"}));
    EXPECT_EQ(behind, 6u);
}

TEST(TraceLogTest, CutsOverlongLines) {
    TraceLog log;
    log.Add(std::string(TraceLog::kMaxLineBytes + 100, 'x'));
    std::uint64_t next = 0;
    const auto lines = log.Since(next);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), TraceLog::kMaxLineBytes);
}

TEST(TraceLogTest, WakesAFollowerWhenALineComesAndForGoodOnStop) {
    TraceLog log;
    bool woke = false;
    std::thread follower([&] { woke = log.WaitFor(0, std::chrono::seconds(10)); });
    log.Add("line");
    follower.join();
    EXPECT_TRUE(woke);

    EXPECT_FALSE(log.WaitFor(1, std::chrono::milliseconds(20)));
    const auto start = std::chrono::steady_clock::now();
    std::thread stopped([&] { log.WaitFor(1, std::chrono::seconds(10)); });
    // The stop may come before the wait begins, so it has to last and not merely wake those
    // already waiting.
    log.Stop();
    stopped.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(log.stopped());
}

}  // namespace
}  // namespace vonnet::emu
