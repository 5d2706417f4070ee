// The record a copy keeps as it goes, and a copy stopped by the interrupt flag: what each
// step did, whichever way the copy ended, nothing more sent once the flag is set, the link
// closed, and not a byte of what is sent changed by either.
#include "core/recovery/CopyRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EmulatedUnitLink.h"
#include "ScriptedUnit.h"
#include "core/base/LanguageModule.h"
#include "core/protocol/Frame.h"
#include "core/recovery/AssumedAnswers.h"
#include "core/recovery/CommandFrames.h"
#include "core/recovery/CopyInterrupted.h"
#include "core/recovery/ExceptionCmd.h"
#include "core/recovery/ExceptionKey.h"
#include "core/recovery/RecoverSettings.h"
#include "tests/support/FakeClock.h"

namespace vonnet {
namespace {

using recoverytest::EmulatedUnitLink;
using recoverytest::HideKey;
using recoverytest::HideSection;
using recoverytest::LoadSample;
using recoverytest::Refused;
using recoverytest::ScriptedUnit;
using recoverytest::UnitOf;
using Names = std::vector<std::string>;

// Each request takes this long on the test's clock.
constexpr std::uint32_t kRequestMs = 100;

// One row a test expects of CopyRun::steps. A step that built no request shows resultCode 0, 0 ms
// and sent false. Where a probe decided the step, command holds the probe's name and sent stays
// false, since sent speaks of the write alone.
struct Expected {
    std::string name;
    std::string command;
    std::int32_t resultCode;
    std::int64_t milliseconds;
    bool sent;
};

// The size is asserted first so that the loop can index both vectors. A failed assertion returns
// from this helper only, and the calling test goes on to its next check.
void ExpectSteps(const CopyRun& run, const std::vector<Expected>& expected) {
    ASSERT_EQ(run.steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(run.steps[i].name, expected[i].name);
        EXPECT_EQ(run.steps[i].command, expected[i].command);
        EXPECT_EQ(run.steps[i].resultCode, expected[i].resultCode);
        EXPECT_EQ(run.steps[i].milliseconds, expected[i].milliseconds);
        EXPECT_EQ(run.steps[i].sent, expected[i].sent);
    }
}

// Keeps the order in which the writes were accepted, so comparing with a Names list checks the
// order as well as the content.
Names WrittenNames(const CopyRun& run) {
    Names names;
    for (const auto& command : run.written) {
        names.push_back(command->name);
    }
    return names;
}

// The AW sample into an LX-900AW on the scripted unit, each request moving the clock on.
class CopyRecord : public ::testing::Test {
  protected:
    CopyRecord() { LoadSample(history_, "LX-900AW.dat"); }

    // The copy's failure code; none when it went through.
    std::optional<std::int32_t> Copy(ScriptedUnit& unit) {
        // The run is handed over by address, so the steps recorded before a throw are still in
        // run_ when the test looks at them.
        try {
            RecoverSettings(
                unit.library, history_, unit.serial(), clock_,
                [this](const CmdBase&) { clock_.Advance(kRequestMs); }, &run_);
        } catch (const ExceptionVNT& failure) {
            return failure.code();
        }
        return std::nullopt;
    }

    // The durations count requests at 100 ms each. WriteSUCP and WriteENCD show 200 because each
    // sends a probe (RSUCP, RENCD) before its write. Tests address these rows by position, so a
    // new step in the middle shifts the indexes they use.
    const std::vector<Expected> kFull{
        {"WriteUINF", "WUINF", 20000, 100, true}, {"WriteSETF", "WSETF", 20000, 100, true},
        {"WriteDTIM", "WDTIM", 20000, 100, true}, {"WriteNETP", "WNETP", 20000, 100, true},
        {"WriteNSRV", "WNSRV", 20000, 100, true}, {"WriteWLAN", "WWLAN", 20000, 100, true},
        {"WriteCURP", "WCURP", 20000, 100, true}, {"WriteWARP", "WWARP", 20000, 100, true},
        {"WriteSUCP", "WSUCP", 20000, 200, true}, {"WriteENCD", "WENCD", 20000, 200, true},
    };
    // Same order as kFull. WENCD has to stay last, because the probe test drops it by position.
    const Names kAllWrites{"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV",
                           "WWLAN", "WCURP", "WWARP", "WSUCP", "WENCD"};

    // The first rows of kFull, so FullUpTo(4) ends with WriteNETP. The argument must not exceed
    // kFull's size, or the range runs past the end.
    std::vector<Expected> FullUpTo(std::size_t steps) const {
        return std::vector<Expected>(kFull.begin(), kFull.begin() + static_cast<long>(steps));
    }

    SettingsHistory history_;
    test::FakeClock clock_;
    CopyRun run_;
};

// The reference case: with no answer scripted, the unit accepts all ten writes, and each command
// kept in the run carries its own success code.
TEST_F(CopyRecord, AFinishedCopyRecordsEveryStepAndEveryAcceptedWrite) {
    ScriptedUnit unit(UnitOf(80));
    EXPECT_FALSE(Copy(unit).has_value());
    ExpectSteps(run_, kFull);
    EXPECT_EQ(WrittenNames(run_), kAllWrites);
    for (const auto& command : run_.written) {
        EXPECT_EQ(command->resultCode(), 20000) << command->name;
    }
}

TEST_F(CopyRecord, ARefusedWriteIsTheLastStepAndNotAmongTheWritten) {
    ScriptedUnit unit(UnitOf(80));
    // Refused(5) shows up as 20005 in the step, while the copy itself fails with 8004, the failure
    // code of that step. The record keeps the unit's answer, and the exception tells where the
    // copy stopped.
    unit.Script("WNSRV", {Refused(5)});
    EXPECT_EQ(Copy(unit), 8004);
    auto expected = FullUpTo(4);
    expected.push_back({"WriteNSRV", "WNSRV", 20005, 100, true});
    ExpectSteps(run_, expected);
    EXPECT_EQ(WrittenNames(run_), (Names{"WUINF", "WSETF", "WDTIM", "WNETP"}));
    EXPECT_TRUE(unit.LinkClosed());
}

TEST_F(CopyRecord, AFactoryRefusalIsAStepThatSentNothing) {
    // One key missing from a section that is present makes the factory throw before a request
    // exists. The copy ends there with 6008, unlike the case of a whole missing section below,
    // where it goes on.
    HideKey(history_, "NETP", "DNS2");
    ScriptedUnit unit(UnitOf(80));
    EXPECT_EQ(Copy(unit), 6008);
    auto expected = FullUpTo(3);
    expected.push_back({"WriteNETP", "WNETP", 0, 0, false});
    ExpectSteps(run_, expected);
    EXPECT_EQ(WrittenNames(run_), (Names{"WUINF", "WSETF", "WDTIM"}));
}

TEST_F(CopyRecord, ASectionTheHistoryLacksIsAStepThatSentNothing) {
    // Without the section there is nothing to build, so the step is passed over and the later ones
    // still run. Only row 3, WriteNETP, differs from a full copy.
    HideSection(history_, "NETP");
    ScriptedUnit unit(UnitOf(80));
    EXPECT_FALSE(Copy(unit).has_value());
    auto expected = kFull;
    expected[3] = {"WriteNETP", "WNETP", 0, 0, false};
    ExpectSteps(run_, expected);
    auto written = kAllWrites;
    std::erase(written, "WNETP");
    EXPECT_EQ(WrittenNames(run_), written);
}

TEST_F(CopyRecord, AGatingProbeTheUnitRefusesDecidesTheStep) {
    ScriptedUnit unit(UnitOf(80));
    // The refused probe withholds WENCD without failing the copy. The step takes 100 ms for the
    // one request that went out, and its code is the probe's 20005.
    unit.Script("RENCD", {Refused(5)});
    EXPECT_FALSE(Copy(unit).has_value());
    auto expected = FullUpTo(9);
    expected.push_back({"WriteENCD", "RENCD", 20005, 100, false});
    ExpectSteps(run_, expected);
    EXPECT_EQ(WrittenNames(run_), Names(kAllWrites.begin(), kAllWrites.end() - 1));
}

TEST_F(CopyRecord, AFailedProbeThatTheFactoryRefusesIsNamedAsTheProbe) {
    ScriptedUnit unit(UnitOf(80));
    // Here the refused probe does fail the copy, with 6810, and WriteENCD is not reached. The step
    // still names RSUCP, the last request sent, rather than the WSUCP that was never built.
    unit.Script("RSUCP", {Refused(5)});
    EXPECT_EQ(Copy(unit), 6810);
    auto expected = FullUpTo(8);
    expected.push_back({"WriteSUCP", "RSUCP", 20005, 100, false});
    ExpectSteps(run_, expected);
}

TEST_F(CopyRecord, TheSaveRetryIsOneStepWithItsFinalAnswer) {
    ScriptedUnit unit(UnitOf(80));
    // Only the first WSETF is refused; the retry's requests are accepted. The step therefore ends
    // with 20000, and the refusal leaves its trace only in the time: four requests and two waits
    // make 402 ms.
    unit.Script("WSETF", {Refused(6)});
    EXPECT_FALSE(Copy(unit).has_value());
    auto expected = kFull;
    // The refused write, then SAVE 0, the table and SAVE with its length (1 ms poll waits).
    expected[1] = {"WriteSETF", "WSETF", 20000, 4 * 100 + 2, true};
    ExpectSteps(run_, expected);
    EXPECT_EQ(WrittenNames(run_), kAllWrites);
}

TEST_F(CopyRecord, AStartedRecordIsEmptiedAndAUnitWithoutASequenceLeavesItEmpty) {
    // The stale row shows that the record is cleared even when there is nothing to copy. A unit of
    // type 77 has no sequence, so the copy returns without failing and without a single library
    // call.
    run_.steps.push_back({"Stale", "WSTALE", 1, 1, true});
    ScriptedUnit other(UnitOf(77));
    EXPECT_FALSE(Copy(other).has_value());
    EXPECT_TRUE(run_.steps.empty());
    EXPECT_TRUE(run_.written.empty());
    EXPECT_TRUE(other.library.Calls().empty());
}

// --- Interruption ---------------------------------------------------------------------

const Names kAWRequests{"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WWLAN",
                        "WCURP", "WWARP", "RSUCP", "WSUCP", "RENCD", "WENCD"};
// The step each request belongs to, and the writes done once it is answered.
const Names kAWRequestSteps{"WriteUINF", "WriteSETF", "WriteDTIM", "WriteNETP",
                            "WriteNSRV", "WriteWLAN", "WriteCURP", "WriteWARP",
                            "WriteSUCP", "WriteSUCP", "WriteENCD", "WriteENCD"};

// How a copy with the flag ended. An empty code means it ran to its end.
struct Interrupted {
    std::optional<std::int32_t> code;
    std::string message;
};

// Copies the AW sample into an LX-900AW, the flag set while request `during` is out.
Interrupted CopySettingFlagDuring(ScriptedUnit& unit, const SettingsHistory& history,
                                  std::size_t during, CopyRun& run) {
    test::FakeClock clock;
    // The flag belongs to this call, so each copy starts with it clear.
    std::atomic<bool> stop{false};
    std::size_t requests = 0;
    try {
        RecoverSettings(
            unit.library, history, unit.serial(), clock,
            [&](const CmdBase&) {
                // The comparison uses the count before the increment, so `during` is zero-based: 0
                // sets the flag on the first request. Setting it inside the request callback fixes
                // which request is out and leaves nothing to timing.
                if (requests++ == during) {
                    stop = true;
                }
            },
            &run, &stop);
    } catch (const CopyInterrupted& failure) {
        return {failure.code(), failure.message()};
    } catch (const ExceptionVNT& failure) {
        // ADD_FAILURE is used because the fatal gtest macros return without a value and do not
        // compile in a function that returns a result.
        ADD_FAILURE() << "failed with " << failure.code();
    }
    return {};
}

TEST(CopyInterruption, NothingIsSentAfterTheFlagAndOnlyTheLastExchangeFinishesTheCopy) {
    SettingsHistory history;
    LoadSample(history, "LX-900AW.dat");
    // One whole copy for each of the twelve requests, with a fresh unit and a fresh run so that no
    // requests or steps carry over.
    for (std::size_t during = 0; during < kAWRequests.size(); ++during) {
        SCOPED_TRACE(kAWRequests[during] + " #" + std::to_string(during));
        ScriptedUnit unit(UnitOf(80));
        CopyRun run;
        const Interrupted outcome = CopySettingFlagDuring(unit, history, during, run);
        // With the flag set during the final WENCD nothing is left to hold back, so that copy
        // counts as finished and throws nothing.
        const bool last = during + 1 == kAWRequests.size();
        EXPECT_EQ(outcome.code, last ? std::nullopt : std::optional<std::int32_t>(2800));
        // The request that was out is completed and none follows. For during = 8 these are nine
        // names ending in RSUCP, and WSUCP is held back.
        EXPECT_EQ(unit.SentNames(),
                  Names(kAWRequests.begin(), kAWRequests.begin() + static_cast<long>(during) + 1));
        EXPECT_TRUE(unit.LinkClosed());
        // Asserted because back() on an empty vector is undefined.
        ASSERT_FALSE(run.steps.empty());
        EXPECT_EQ(run.steps.back().name, kAWRequestSteps[during]);
        // The write of the step the flag came in is sent only when it was that request.
        const bool writeRequest = kAWRequests[during][0] == 'W';
        EXPECT_EQ(run.steps.back().sent, writeRequest);
        // A write that was out when the flag came in still counts as written once answered. For
        // during = 8 (RSUCP) the count is 8, and for during = 10 (RENCD) it is 9, as WSUCP has
        // been added.
        const std::size_t writes = static_cast<std::size_t>(
            std::count_if(kAWRequests.begin(), kAWRequests.begin() + static_cast<long>(during) + 1,
                          [](const std::string& name) { return name[0] == 'W'; }));
        EXPECT_EQ(run.written.size(), writes);
    }
}

TEST(CopyInterruption, AFlagSetBeforeTheCopyOpensNoLink) {
    SettingsHistory history;
    LoadSample(history, "LX-900AW.dat");
    ScriptedUnit unit(UnitOf(80));
    test::FakeClock clock;
    // The flag is const here: the copy only reads it and never resets it.
    const std::atomic<bool> stop{true};
    CopyRun run;
    try {
        RecoverSettings(unit.library, history, unit.serial(), clock, {}, &run, &stop);
        FAIL() << "the copy ran";
    } catch (const CopyInterrupted& failure) {
        EXPECT_EQ(failure.code(), 2800);
        EXPECT_EQ(failure.message(), "書き込みを中断しました。");
    }
    // The flag is looked at before the library is touched, so not even an open is recorded, and no
    // step is begun.
    EXPECT_TRUE(unit.library.Calls().empty());
    EXPECT_TRUE(run.steps.empty());
}

TEST(CopyInterruption, TheNextChunkOfTheSettingsAreaIsHeldBack) {
    // The DC's 784-byte table goes in two chunks of at most 512 bytes.
    SettingsHistory history;
    LoadSample(history, "LX-900DC.dat");
    ScriptedUnit unit(UnitOf(41));
    CopyRun run;
    // Request 1 is the first WSETF, after WUINF. The 784 bytes split into 512 and 272, so the
    // second chunk, at offset 512, is the one held back.
    const Interrupted outcome = CopySettingFlagDuring(unit, history, 1, run);
    EXPECT_EQ(outcome.code, 2800);
    EXPECT_EQ(outcome.message, "書き込みを中断しました。");
    const auto sent = unit.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].name, "WSETF");
    EXPECT_EQ(sent[1].entries.at("OFFSET"), "0");
    EXPECT_EQ(sent[1].entries.at("DATA").size(), 512u);
    ASSERT_EQ(run.steps.size(), 2u);
    EXPECT_EQ(run.steps[1].name, "WriteSETF");
    // One chunk did reach the unit, so the step counts as sent, yet WSETF is missing from the
    // written commands below because the table is incomplete.
    EXPECT_TRUE(run.steps[1].sent);
    // A transfer cut short shows no success code.
    EXPECT_EQ(run.steps[1].resultCode, 0);
    EXPECT_EQ(WrittenNames(run), Names{"WUINF"});
    EXPECT_TRUE(unit.LinkClosed());
}

TEST(CopyInterruption, TheMessageIsInTheLanguageInUse) {
    ASSERT_TRUE(InstallLanguageModule(VONNET_SOURCE_DIR "/resources/lang/en.lang").loaded);
    // Built while the English module is installed and read after its removal, so the text has to
    // be fixed when the exception is constructed.
    const CopyInterrupted english;
    UninstallLanguageModule();
    EXPECT_EQ(english.code(), 2800);
    EXPECT_EQ(english.message(), "The copy was interrupted.");
}

// --- The frames ----------------------------------------------------------------------

// What the dry run frames for the sequence with the probes' answers assumed: a unit that
// takes the table without SAVE and knows every optional key sends exactly these.
std::vector<Bytes> DryRunFrames(const SettingsHistory& history, std::uint32_t serial) {
    std::vector<Bytes> frames;
    // The frame is only a view, so its bytes are copied to outlive the visit.
    const auto keep = [&frames](ByteView frame) {
        frames.emplace_back(frame.begin(), frame.end());
        return 0;
    };
    for (const CopyStep& step : CopySequenceFor(serial)) {
        // Stays null for a step without a probe, and the factory then receives a null answer.
        std::shared_ptr<CmdBase> answer;
        if (step.probe != StepProbe::None) {
            const auto probe = step.makeProbe();
            EXPECT_EQ(VisitRequestFrames(*probe, keep), 0);
            answer = AssumedAnswer(*probe);
        }
        // A null command means the step has nothing to send for this history, as when its section
        // is missing, and it adds no frame.
        if (const auto command = step.make(StepInput{history, serial, answer.get()})) {
            EXPECT_EQ(VisitRequestFrames(*command, keep), 0);
        }
    }
    return frames;
}

// Sample and model are separate so that a history can also be copied onto a different model.
struct FramesCase {
    const char* name;
    const char* sample;
    BaseModel model;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FramesCase& value, std::ostream* out) {
    *out << value.name;
}

class CopyFrames : public ::testing::TestWithParam<FramesCase> {};

TEST_P(CopyFrames, AreTheDryRunsByteForByteWithAndWithoutRecordAndFlag) {
    SettingsHistory history;
    LoadSample(history, GetParam().sample);
    // The serial must belong to the case's model, since the dry run picks its step sequence by
    // serial.
    const std::uint32_t serial = UnitOf(BaseModelOf(GetParam().model).types[0]);
    emu::UnitOptions options;
    options.apnWorkingAnswers = 0;  // the APN command answered at once, as the dry run has it
    test::FakeClock clock;

    // Each copy gets its own link, so that its sent frames can be compared separately. The second
    // passes a record and a flag that stays clear, which must not alter a byte.
    EmulatedUnitLink plain(GetParam().model, serial, options);
    ASSERT_NO_THROW(RecoverSettings(plain, history, serial, clock));
    EmulatedUnitLink recorded(GetParam().model, serial, options);
    const std::atomic<bool> stop{false};
    CopyRun run;
    ASSERT_NO_THROW(RecoverSettings(recorded, history, serial, clock, {}, &run, &stop));

    const std::vector<Bytes> expected = DryRunFrames(history, serial);
    // Guards against a hollow pass, as empty lists would compare equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(plain.sent, expected);
    EXPECT_EQ(recorded.sent, expected);
}

// The last two cases copy a history onto another model, where the target's sequence meets sections
// made for a different one.
INSTANTIATE_TEST_SUITE_P(
    Samples, CopyFrames,
    ::testing::Values(FramesCase{"AW", "LX-900AW.dat", BaseModel::LX900AW},
                      FramesCase{"NW", "LX-900NW.dat", BaseModel::LX900NW},
                      FramesCase{"MBS", "LX-900MBS.dat", BaseModel::LX900MBS},
                      FramesCase{"DC", "LX-900DC.dat", BaseModel::LX900DC},
                      FramesCase{"AWOntoMBS", "LX-900AW.dat", BaseModel::LX900MBS},
                      FramesCase{"DCOntoAW", "LX-900DC.dat", BaseModel::LX900AW}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vonnet
