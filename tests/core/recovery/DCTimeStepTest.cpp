#include <gtest/gtest.h>

#include "ScriptedUnit.h"
#include "core/protocol/CmdExecuter.h"
#include "core/recovery/ExceptionCmd.h"
#include "core/recovery/RecoveryLX900DC.h"
#include "tests/support/FakeClock.h"

namespace vonnet {
namespace {

using recoverytest::LoadSample;
using recoverytest::Refused;
using recoverytest::ScriptedUnit;
using recoverytest::UnitOf;

// The DC's time step is not part of its sequence; on its own it sends the time difference.
TEST(RecoveryLX900DCTime, SendsOnlyTheTimeDifferenceAndFailsWith8102) {
    SettingsHistory history;
    LoadSample(history, "LX-900DC.dat");
    test::FakeClock clock;
    ScriptedUnit unit(UnitOf(41));
    {
        CmdExecuter executer(unit.library, clock);
        ASSERT_EQ(executer.Open(unit.serial()), 0);
        RecoveryLX900DC().WriteDTIM(executer, history);
        // Taken before the second call, so that the count covers the first one alone.
        const auto sent = unit.Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "WDTIM");
        ASSERT_EQ(sent[0].entries.size(), 1u);
        EXPECT_TRUE(sent[0].entries.contains("DIFF"));

        unit.Script("WDTIM", {Refused(5)});
        try {
            RecoveryLX900DC().WriteDTIM(executer, history);
            ADD_FAILURE() << "no failure";
        } catch (const ExceptionCmd& failure) {
            EXPECT_EQ(failure.stepCode(), 8102);
            EXPECT_EQ(failure.command()->name, "WDTIM");
        }
    }
    // The executer has gone out of scope by now, and the link must have closed with it.
    EXPECT_TRUE(unit.LinkClosed());
}

}  // namespace
}  // namespace vonnet
