#include "core/wait/WaitForBaseUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "WaitTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet {
namespace {

using test::CommCall;
using test::CommCallRecord;
using test::FakeClock;
using test::FakeCommLibrary;
using waittest::SerialOf;

// A wait on the command line's terms: the fake clock instead of real seconds, looks counted
// at the library (one look lists the LX-900 family first).
class BlockingWaitTest : public ::testing::Test {
  protected:
    BlockingWaitTest() {
        library_.SetOnCall([this](const CommCallRecord& call) {
            if (call.call == CommCall::GetConnectNum && call.family.selector == 0x500) {
                ++looks_;
                // The clock moves before onLook_ runs, so a lookMs_ changed inside onLook_ counts
                // from the next look on.
                clock_.Advance(lookMs_);
                if (onLook_) {
                    onLook_(looks_);
                }
            }
        });
    }

    std::uint32_t Wait() {
        hooks_.cancel = &cancel_;
        hooks_.onTick = [this] { tickLooks_.push_back(looks_); };
        return WaitForBaseUnit(library_, clock_, hooks_);
    }

    FakeCommLibrary library_;
    FakeClock clock_;
    std::atomic<bool> cancel_{false};
    WaitHooks hooks_;
    int looks_ = 0;
    std::uint32_t lookMs_ = 0;
    std::function<void(int)> onLook_;
    std::vector<int> tickLooks_;  // looks done before each tick
};

TEST_F(BlockingWaitTest, UnitAlreadyConnectedIsFoundWithoutWaiting) {
    library_.AddUnit(kSelectorLX900, SerialOf(78));
    EXPECT_EQ(Wait(), SerialOf(78));
    EXPECT_EQ(looks_, 1);
    EXPECT_TRUE(clock_.sleeps().empty());
    EXPECT_TRUE(tickLooks_.empty());
}

TEST_F(BlockingWaitTest, LooksOnceASecondUntilTheUnitIsConnected) {
    onLook_ = [this](int look) {
        if (look == 3) {
            library_.AddUnit(kSelectorLX900DC, SerialOf(41));
        }
    };
    // The callback runs before the library answers, so a unit plugged during look 3 is found by
    // look 3 itself.
    EXPECT_EQ(Wait(), SerialOf(41));
    EXPECT_EQ(looks_, 3);
    // Looks start at 0, 1000 and 2000; none follows the find, so there are two sleeps.
    EXPECT_EQ(clock_.sleeps(), (std::vector<std::uint32_t>{1000, 1000}));
    EXPECT_EQ(tickLooks_, (std::vector<int>{1, 2}));
}

TEST_F(BlockingWaitTest, NextLookStartsAtTheFirstTickAfterTheLastEnded) {
    lookMs_ = 300;
    onLook_ = [this](int look) {
        if (look == 1) {
            lookMs_ = 1300;  // the second look covers the tick at 2000
        }
        if (look == 3) {
            library_.AddUnit(kSelectorLX900, SerialOf(80));
        }
    };
    EXPECT_EQ(Wait(), SerialOf(80));
    // Looks at 0-300, 1000-2300, 3000: each starts on a whole second from the start.
    EXPECT_EQ(clock_.sleeps(), (std::vector<std::uint32_t>{700, 700}));
    // The third look starts at 3000 and still takes the 1300 ms set in the first.
    EXPECT_EQ(clock_.now(), 3000u + 1300u);
}

TEST_F(BlockingWaitTest, CancelEndsTheWaitAtTheNextTickWithoutAnotherLook) {
    onLook_ = [this](int look) {
        if (look == 2) {
            cancel_ = true;  // e.g. Ctrl-C while the second look runs
        }
    };
    EXPECT_EQ(Wait(), 0u);
    EXPECT_EQ(looks_, 2);
    // The cancelled look runs to its end and the wait still sleeps until 2000 before it returns.
    EXPECT_EQ(clock_.sleeps(), (std::vector<std::uint32_t>{1000, 1000}));
    // The tick that sees the cancel does not call onTick.
    EXPECT_EQ(tickLooks_, (std::vector<int>{1}));
}

TEST_F(BlockingWaitTest, OnlyAnLX900CKeepsTheWaitGoingUntilCancelled) {
    library_.AddUnit(kSelectorLX900, SerialOf(77));
    onLook_ = [this](int look) {
        if (look == 5) {
            cancel_ = true;
        }
    };
    EXPECT_EQ(Wait(), 0u);
    EXPECT_EQ(looks_, 5);
}

TEST_F(BlockingWaitTest, TicksSurviveTheTickCountWrapping) {
    // Starts 1500 ms below the largest tick count: the tick after 1000 ms comes before the wrap,
    // the one after 2000 ms lands at 499.
    clock_.Advance(0xFFFFFFFFu - 1500u);
    onLook_ = [this](int look) {
        if (look == 4) {
            library_.AddUnit(kSelectorLX900, SerialOf(79));
        }
    };
    EXPECT_EQ(Wait(), SerialOf(79));
    EXPECT_EQ(clock_.sleeps(), (std::vector<std::uint32_t>{1000, 1000, 1000}));
}

TEST_F(BlockingWaitTest, AWantedUnitEndsTheWaitOnlyWhenItAppears) {
    // Other supported units, the DC's family among them, are connected from the start.
    library_.AddUnit(kSelectorLX900, SerialOf(78, 1));
    library_.AddUnit(kSelectorLX900, SerialOf(80, 3));
    library_.AddUnit(kSelectorLX900DC, SerialOf(41, 2));
    hooks_.wanted = SerialOf(80, 2);
    onLook_ = [this](int look) {
        if (look == 3) {
            library_.AddUnit(kSelectorLX900, SerialOf(80, 2));
        }
    };
    EXPECT_EQ(Wait(), SerialOf(80, 2));
    EXPECT_EQ(looks_, 3);
    EXPECT_EQ(clock_.sleeps(), (std::vector<std::uint32_t>{1000, 1000}));
    EXPECT_EQ(tickLooks_, (std::vector<int>{1, 2}));
}

TEST_F(BlockingWaitTest, AWantedDcIsTakenThoughAnotherUnitWouldBeChosenFirst) {
    library_.AddUnit(kSelectorLX900, SerialOf(78));
    library_.AddUnit(kSelectorLX900DC, SerialOf(42, 7));
    hooks_.wanted = SerialOf(42, 7);
    EXPECT_EQ(Wait(), SerialOf(42, 7));
    EXPECT_EQ(looks_, 1);
}

TEST_F(BlockingWaitTest, AWantedUnitThatNeverAppearsWaitsUntilCancelled) {
    library_.AddUnit(kSelectorLX900, SerialOf(78));
    library_.AddUnit(kSelectorLX900DC, SerialOf(41));
    // The wanted serial is listed, but as a model the waits do not accept.
    library_.AddUnit(kSelectorLX900, SerialOf(77, 5));
    hooks_.wanted = SerialOf(77, 5);
    onLook_ = [this](int look) {
        if (look == 4) {
            cancel_ = true;
        }
    };
    EXPECT_EQ(Wait(), 0u);
    EXPECT_EQ(looks_, 4);
    EXPECT_EQ(clock_.sleeps(), (std::vector<std::uint32_t>{1000, 1000, 1000, 1000}));
}

TEST_F(BlockingWaitTest, WorksWithoutHooks) {
    library_.AddUnit(kSelectorLX900, SerialOf(81));
    EXPECT_EQ(WaitForBaseUnit(library_, clock_), SerialOf(81));
}

TEST(WaitBlocking, ClearsAnEarlierCancelOfThePoller) {
    FakeClock clock;
    WaitUnit_Poller poller;
    const auto strategy = std::make_shared<waittest::ScriptedStrategy>(SerialOf(80), 2);
    poller.AddStrategy(strategy);
    poller.Cancel();
    // The scripted unit appears from look 2 on, so the wait has to get past its first tick
    // although cancel was pressed before.
    EXPECT_EQ(WaitBlocking(poller, clock), SerialOf(80));
    EXPECT_EQ(strategy->looks(), 2);
}

TEST(WaitBlocking, CancelFlagReachesTheStrategies) {
    FakeClock clock;
    WaitUnit_Poller poller;
    const auto strategy = std::make_shared<waittest::ScriptedStrategy>();
    poller.AddStrategy(strategy);
    std::atomic<bool> cancel{false};
    WaitHooks hooks;
    hooks.cancel = &cancel;
    // The expression turns false again at 4 looks, so the wait must read the flag before it would
    // call this hook another time.
    hooks.onTick = [&] { cancel = strategy->looks() == 3; };
    EXPECT_EQ(WaitBlocking(poller, clock, hooks), 0u);
    EXPECT_EQ(strategy->looks(), 4);  // the tick that saw 3 looks still looks once more
    EXPECT_EQ(strategy->cancels(), 1);
    EXPECT_TRUE(poller.cancelPressed());
}

}  // namespace
}  // namespace vonnet
