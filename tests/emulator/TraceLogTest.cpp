// The daemon's trace ring: bounded, numbered, and waking its followers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "emulator/daemon/TraceLog.h"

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

// A follower already waiting must be woken by the line or by Stop, long before its span
// ends: the span is far longer than the bound, so a missed wake-up fails the test instead
// of passing late.
constexpr auto kFollowerSpan = std::chrono::seconds(30);
constexpr auto kWakeBound = std::chrono::seconds(10);

struct Follower {
    bool found = false;
    std::chrono::steady_clock::duration waited{};
};

// Starts a follower waiting for line `next` and returns once it is inside the wait.
std::thread StartFollower(const TraceLog& log, std::uint64_t next, Follower& result) {
    std::thread follower([&log, next, &result] {
        const auto start = std::chrono::steady_clock::now();
        result.found = log.WaitFor(next, kFollowerSpan);
        result.waited = std::chrono::steady_clock::now() - start;
    });
    while (log.waiting() == 0) {
        std::this_thread::yield();
    }
    return follower;
}

TEST(TraceLogTest, WakesAWaitingFollowerWhenALineComes) {
    TraceLog log;
    Follower result;
    std::thread follower = StartFollower(log, 0, result);
    log.Add("line");
    follower.join();
    EXPECT_TRUE(result.found);
    EXPECT_LT(result.waited, kWakeBound);
    EXPECT_EQ(log.waiting(), 0u);
}

TEST(TraceLogTest, WakesAWaitingFollowerForGoodOnStop) {
    TraceLog log;
    log.Add("line");
    EXPECT_FALSE(log.WaitFor(1, std::chrono::milliseconds(1)));
    Follower result;
    std::thread follower = StartFollower(log, 1, result);
    log.Stop();
    follower.join();
    EXPECT_FALSE(result.found);
    EXPECT_LT(result.waited, kWakeBound);
    EXPECT_TRUE(log.stopped());
    // Once stopped, a new wait returns at once.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(log.WaitFor(1, kFollowerSpan));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kWakeBound);
}

}  // namespace
}  // namespace vonnet::emu
