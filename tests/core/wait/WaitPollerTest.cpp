/*
 * Checks how a poller asks its strategies for a unit and how a worker repeats those polls for a
 * waiting window. The poller is driven directly first: strategies are asked in the order they were
 * added, until one answers or a cancel is seen. The worker tests then start a poll, join it and
 * call OnTick, whose answer tells whether a new poll began, one is still running, a unit was found
 * or the wait was cancelled. Scripted strategies count their looks, and Hold with WaitStarted pins
 * a look in progress, so that overlaps are tested without guessing at timing.
 */
#include "core/wait/WaitUnit_Poller.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "WaitTestSupport.h"
#include "core/wait/WaitUnit_Worker.h"

namespace vonnet {
namespace {

using waittest::ScriptedStrategy;
using waittest::SerialOf;

TEST(WaitUnitPoller, AnswersTheFirstStrategyThatFindsAUnit) {
    WaitUnit_Poller poller;
    const auto none = std::make_shared<ScriptedStrategy>();
    const auto hit = std::make_shared<ScriptedStrategy>(SerialOf(80), 1);
    // The serial here is the smaller one, 0x9C1234 against 0xA01234, so the test also shows that
    // the order of adding decides and not the number.
    const auto later = std::make_shared<ScriptedStrategy>(SerialOf(78), 1);
    poller.AddStrategy(none);
    poller.AddStrategy(hit);
    poller.AddStrategy(later);
    poller.AddStrategy(hit);  // each strategy at most once
    EXPECT_EQ(poller.strategyCount(), 3u);

    EXPECT_EQ(poller.result(), 0u);
    ASSERT_TRUE(poller.PollOnce());
    EXPECT_EQ(poller.result(), SerialOf(80));
    EXPECT_EQ(none->looks(), 1);
    EXPECT_EQ(hit->looks(), 1);
    EXPECT_EQ(later->looks(), 0);
}

TEST(WaitUnitPoller, NoStrategyFindsNothing) {
    WaitUnit_Poller poller;
    poller.AddStrategy(nullptr);
    EXPECT_EQ(poller.strategyCount(), 0u);
    EXPECT_FALSE(poller.PollOnce());
    poller.AddStrategy(std::make_shared<ScriptedStrategy>());
    EXPECT_FALSE(poller.PollOnce());
    EXPECT_EQ(poller.result(), 0u);
}

// The cancel is looked at after a strategy has answered, not before the first one: both cancelled
// polls still ask the first strategy, giving two looks, and do not reach the second.
TEST(WaitUnitPoller, CancelStopsBetweenStrategiesAndIsKeptUntilTheNextWait) {
    WaitUnit_Poller poller;
    const auto first = std::make_shared<ScriptedStrategy>();
    const auto second = std::make_shared<ScriptedStrategy>(SerialOf(80), 1);
    poller.AddStrategy(first);
    poller.AddStrategy(second);

    poller.Cancel();
    EXPECT_EQ(first->cancels(), 1);
    EXPECT_EQ(second->cancels(), 1);
    EXPECT_FALSE(poller.PollOnce());
    EXPECT_FALSE(poller.PollOnce());
    EXPECT_TRUE(poller.cancelPressed());  // a poll never clears it
    EXPECT_EQ(first->looks(), 2);
    EXPECT_EQ(second->looks(), 0);

    poller.BeginWait();
    EXPECT_FALSE(poller.cancelPressed());
    EXPECT_TRUE(poller.PollOnce());
}

TEST(WaitUnitPoller, APollAskedForDuringAnotherTouchesNoStrategy) {
    WaitUnit_Poller poller;
    const auto strategy = std::make_shared<ScriptedStrategy>(SerialOf(80), 1);
    poller.AddStrategy(strategy);
    strategy->Hold();
    bool firstResult = false;
    std::thread first([&] { firstResult = poller.PollOnce(); });
    ASSERT_TRUE(strategy->WaitStarted());
    EXPECT_TRUE(poller.polling());
    // The first poll is held inside the strategy, so a second one that got through would block
    // there too, before Release is reached.
    EXPECT_FALSE(poller.PollOnce());
    strategy->Release();
    // firstResult is a plain bool written by the other thread; the join is what makes reading it
    // here well defined.
    first.join();
    EXPECT_TRUE(firstResult);
    EXPECT_FALSE(poller.polling());
    EXPECT_EQ(strategy->looks(), 1);
    EXPECT_EQ(strategy->maxInFlight(), 1);
}

// The rhythm of the wait window: a poll at once, then one at each tick after the previous
// one ended.
class WaitWorkerTest : public ::testing::Test {
  protected:
    void Use(std::shared_ptr<ScriptedStrategy> strategy) {
        strategy_ = std::move(strategy);
        poller_.AddStrategy(strategy_);
    }

    // Owned by the fixture, so the poller outlives the worker that a test declares in its body.
    WaitUnit_Poller poller_;
    std::shared_ptr<ScriptedStrategy> strategy_;
    // Atomic because the callback can run on the polling thread while the test body goes on.
    std::atomic<int> foundCalls_{0};
};

TEST_F(WaitWorkerTest, FirstPollStartsAtOnceAndReportsTheUnit) {
    Use(std::make_shared<ScriptedStrategy>(SerialOf(78), 1));
    WaitUnit_Worker worker(poller_, [this] { ++foundCalls_; });
    worker.Start();
    worker.Join();
    EXPECT_EQ(foundCalls_.load(), 1);
    EXPECT_TRUE(worker.found());
    EXPECT_EQ(worker.result(), SerialOf(78));
    EXPECT_EQ(worker.OnTick(), WaitTick::Found);
    EXPECT_EQ(strategy_->looks(), 1);  // no poll after the unit was found
}

TEST_F(WaitWorkerTest, EachTickAfterAFailedPollStartsTheNext) {
    Use(std::make_shared<ScriptedStrategy>(SerialOf(80), 3));
    WaitUnit_Worker worker(poller_, [this] { ++foundCalls_; });
    worker.Start();
    // Without this join the tick could come while the look is still running and answer Busy.
    worker.Join();
    EXPECT_EQ(strategy_->looks(), 1);
    EXPECT_EQ(worker.OnTick(), WaitTick::Started);
    worker.Join();
    EXPECT_FALSE(worker.found());
    EXPECT_EQ(worker.OnTick(), WaitTick::Started);
    worker.Join();
    EXPECT_EQ(strategy_->looks(), 3);
    EXPECT_EQ(foundCalls_.load(), 1);
    EXPECT_EQ(worker.OnTick(), WaitTick::Found);
    EXPECT_EQ(worker.result(), SerialOf(80));
}

TEST_F(WaitWorkerTest, TickDuringARunningPollStartsNoOther) {
    Use(std::make_shared<ScriptedStrategy>(SerialOf(80), 2));
    WaitUnit_Worker worker(poller_);
    strategy_->Hold();
    worker.Start();
    ASSERT_TRUE(strategy_->WaitStarted());
    EXPECT_EQ(worker.OnTick(), WaitTick::Busy);
    EXPECT_EQ(worker.OnTick(), WaitTick::Busy);
    EXPECT_TRUE(worker.running());
    strategy_->Release();
    worker.Join();
    // Neither of the two busy ticks was saved up for later: the next poll needs a new tick that
    // finds none running.
    EXPECT_EQ(strategy_->looks(), 1);
    EXPECT_EQ(worker.OnTick(), WaitTick::Started);
    worker.Join();
    EXPECT_EQ(worker.OnTick(), WaitTick::Found);
    EXPECT_EQ(strategy_->maxInFlight(), 1);
}

TEST_F(WaitWorkerTest, CancelTakesEffectAtTheFirstTickWithoutAPoll) {
    Use(std::make_shared<ScriptedStrategy>());
    WaitUnit_Worker worker(poller_);
    strategy_->Hold();
    worker.Start();
    ASSERT_TRUE(strategy_->WaitStarted());
    worker.Cancel();
    EXPECT_EQ(strategy_->cancels(), 1);
    EXPECT_EQ(worker.OnTick(), WaitTick::Busy);  // the running poll is not interrupted
    strategy_->Release();
    worker.Join();
    // The answer is repeated at the second tick, and the count of looks stays at one.
    EXPECT_EQ(worker.OnTick(), WaitTick::Cancelled);
    EXPECT_EQ(worker.OnTick(), WaitTick::Cancelled);
    EXPECT_EQ(strategy_->looks(), 1);
    EXPECT_FALSE(worker.found());
}

TEST_F(WaitWorkerTest, CancelBetweenPollsEndsAtTheNextTick) {
    Use(std::make_shared<ScriptedStrategy>());
    WaitUnit_Worker worker(poller_);
    worker.Start();
    worker.Join();
    EXPECT_EQ(worker.OnTick(), WaitTick::Started);
    worker.Join();
    worker.Cancel();
    EXPECT_EQ(worker.OnTick(), WaitTick::Cancelled);
    EXPECT_EQ(strategy_->looks(), 2);
}

TEST_F(WaitWorkerTest, StartClearsAnEarlierCancel) {
    Use(std::make_shared<ScriptedStrategy>(SerialOf(41), 1));
    poller_.Cancel();
    WaitUnit_Worker worker(poller_);
    worker.Start();
    worker.Join();
    EXPECT_TRUE(worker.found());
    EXPECT_EQ(worker.result(), SerialOf(41));
}

TEST_F(WaitWorkerTest, DestroyingTheWorkerWaitsForItsPoll) {
    Use(std::make_shared<ScriptedStrategy>());
    strategy_->Hold();
    // Declared outside the block so that it can be joined after the worker is destroyed.
    std::thread releaser;
    {
        WaitUnit_Worker worker(poller_);
        worker.Start();
        ASSERT_TRUE(strategy_->WaitStarted());
        releaser = std::thread([this] {
            // The pause lets the destructor begin while the look is still held; destroying must
            // then wait for Release.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            strategy_->Release();
        });
    }
    // The poll had to end before the worker was gone.
    EXPECT_FALSE(poller_.polling());
    EXPECT_EQ(strategy_->looks(), 1);
    releaser.join();
}

class ThrowingStrategy : public WaitUnit_Impl {
  public:
    bool Check(std::uint32_t& /*serial*/) override { throw std::runtime_error("listing"); }
};

// An exception that left a thread's function would end the process, so it has to be caught on the
// way. The polling flag has to be cleared as well, or later polls would be turned away.
TEST_F(WaitWorkerTest, AStrategyThatThrowsCountsAsAPollWithoutAUnit) {
    poller_.AddStrategy(std::make_shared<ThrowingStrategy>());
    WaitUnit_Worker worker(poller_);
    worker.Start();
    worker.Join();
    EXPECT_FALSE(worker.found());
    EXPECT_FALSE(poller_.polling());
    EXPECT_EQ(worker.OnTick(), WaitTick::Started);
}

}  // namespace
}  // namespace vonnet
