/*
 * Runs RecoverSettings against a scripted unit and checks which requests reach it, in what order,
 * and how the copy ends. Each test loads a sample history, builds a ScriptedUnit for a unit type,
 * scripts answers where it needs them, and then starts the copy; answers must be scripted before
 * that. Afterwards the recorded requests and library calls are examined. A unit serves one copy
 * only, since its record is read as the whole traffic of that copy. Two failures are told apart:
 * ExceptionCmd for a command that failed in its step, and ExceptionVNT raised by a factory.
 */
#include "core/recovery/RecoverSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedUnit.h"
#include "core/protocol/CmdBase.h"
#include "core/protocol/FormatFailure.h"
#include "core/recovery/ExceptionCmd.h"
#include "tests/support/FakeClock.h"

namespace vonnet {
namespace {

using recoverytest::Answer;
using recoverytest::HideKey;
using recoverytest::HideSection;
using recoverytest::LibraryFailure;
using recoverytest::LoadSample;
using recoverytest::Refused;
using recoverytest::ScriptedUnit;
using recoverytest::Status;
using recoverytest::UnitOf;
using Names = std::vector<std::string>;

// A command and the code the copy fails with when that command is refused. The code belongs to the
// step of a model's sequence, so the same command has different codes on different models: WSETF
// is 8001, 8101 or 8203.
struct Step {
    std::string command;
    std::int32_t code;
};

// What one history copied onto one unit type must produce. The reads RSUCP and RENCD appear in
// requests but not in steps, because their refusal is not reported as a step failure;
// RecoveryStepRules covers them.
struct ModelCase {
    const char* name;
    const char* sample;
    std::uint32_t unitType;
    Names requests;           // every request of a successful copy, in order
    std::vector<Step> steps;  // the write commands judged by a step, with its code
};

void PrintTo(const ModelCase& value, std::ostream* out) {
    *out << value.name;
}

// Defined above kModels, which copies it during initialization.
const std::vector<Step> kAWSteps{{"WUINF", 8000}, {"WSETF", 8001}, {"WDTIM", 8002}, {"WNETP", 8003},
                                 {"WNSRV", 8004}, {"WWLAN", 8005}, {"WCURP", 8006}, {"WWARP", 8007},
                                 {"WSUCP", 8008}, {"WENCD", 8009}};

// Takes the list by value and returns the shortened copy, so kAWSteps stays whole. The remaining
// codes do not move up: without WWLAN, WCURP still has 8006.
std::vector<Step> Without(std::vector<Step> steps, const std::string& command) {
    std::erase_if(steps, [&](const Step& step) { return step.command == command; });
    return steps;
}

// The expected codes keep their place in the model's sequence even if the history skips a section.
// With the AW history on the MBS, EAPNS and WGSMP are not sent and WSETF still fails with 8203.
const ModelCase kModels[] = {
    {"AW",
     "LX-900AW.dat",
     80,
     {"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WWLAN", "WCURP", "WWARP", "RSUCP", "WSUCP",
      "RENCD", "WENCD"},
     kAWSteps},
    // The same history as the AW: everything but the wireless LAN settings.
    {"NW",
     "LX-900AW.dat",
     78,
     {"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WCURP", "WWARP", "RSUCP", "WSUCP", "RENCD",
      "WENCD"},
     Without(kAWSteps, "WWLAN")},
    {"MBS",
     "LX-900MBS.dat",
     81,
     {"WUINF", "EAPNS", "WGSMP", "WSETF", "WDTIM", "WNSRV", "WCURP", "WWARP", "RSUCP", "WSUCP"},
     {{"WUINF", 8200},
      {"EAPNS", 8201},
      {"WGSMP", 8202},
      {"WSETF", 8203},
      {"WDTIM", 8204},
      {"WNSRV", 8205},
      {"WCURP", 8206},
      {"WWARP", 8207},
      {"WSUCP", 8208}}},
    // 784 bytes of registration in two chunks of at most 512.
    {"DC41", "LX-900DC.dat", 41, {"WUINF", "WSETF", "WSETF"}, {{"WUINF", 8100}, {"WSETF", 8101}}},
    {"DC42", "LX-900DC.dat", 42, {"WUINF", "WSETF", "WSETF"}, {{"WUINF", 8100}, {"WSETF", 8101}}},
    // Sections the history lacks send nothing; the probes are made all the same.
    {"DCHistoryOntoAW",
     "LX-900DC.dat",
     80,
     {"WUINF", "WSETF", "WDTIM", "RSUCP", "RENCD"},
     {{"WUINF", 8000}, {"WSETF", 8001}, {"WDTIM", 8002}}},
    {"AWHistoryOntoMBS",
     "LX-900AW.dat",
     81,
     {"WUINF", "WSETF", "WDTIM", "WNSRV", "WCURP", "WWARP", "RSUCP", "WSUCP"},
     {{"WUINF", 8200},
      {"WSETF", 8203},
      {"WDTIM", 8204},
      {"WNSRV", 8205},
      {"WCURP", 8206},
      {"WWARP", 8207},
      {"WSUCP", 8208}}},
};

// The ExceptionCmd a copy ended with; none when it succeeded. Any other failure fails the
// test.
std::optional<ExceptionCmd> CopyFailure(const std::function<void()>& copy) {
    // Only ExceptionCmd is caught. It is returned as a copy, so it outlives the handler and its
    // command can be examined afterwards.
    try {
        copy();
    } catch (const ExceptionCmd& failure) {
        return failure;
    }
    return std::nullopt;
}

class RecoverySequence : public ::testing::TestWithParam<ModelCase> {
  protected:
    // The history is loaded once for each test and used again for every unit the test builds.
    RecoverySequence() { LoadSample(history_, GetParam().sample); }

    std::uint32_t Serial() const { return UnitOf(GetParam().unitType); }
    void Copy(ScriptedUnit& unit) {
        RecoverSettings(unit.library, history_, unit.serial(), clock_);
    }

    SettingsHistory history_;
    test::FakeClock clock_;
};

// Compares the complete list of requests, so an extra, missing or repeated request fails as surely
// as a wrong order. The library's very first call must open the link with the unit's own serial.
TEST_P(RecoverySequence, SendsTheModelsCommandsInOrderAndClosesTheLink) {
    ScriptedUnit unit(Serial());
    ASSERT_NO_THROW(Copy(unit));
    EXPECT_EQ(unit.SentNames(), GetParam().requests);
    const auto calls = unit.library.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().call, test::CommCall::OpenUSBComm);
    EXPECT_EQ(calls.front().serial, Serial());
    EXPECT_TRUE(unit.LinkClosed());
}

// Refuses each write in turn, each time on a new unit so that the requests of one round do not mix
// with the next. Refused(5) comes back as result 20005, while the exception's own code is that of
// the step.
TEST_P(RecoverySequence, ARefusedCommandEndsTheCopyWithItsStepCode) {
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.command);
        ScriptedUnit unit(Serial());
        unit.Script(step.command, {Refused(5)});
        const auto failure = CopyFailure([&] { Copy(unit); });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->stepCode(), step.code);
        EXPECT_EQ(failure->code(), step.code);
        EXPECT_EQ(failure->message(), "");
        ASSERT_NE(failure->command(), nullptr);
        EXPECT_EQ(failure->command()->name, step.command);
        EXPECT_EQ(failure->command()->resultCode(), 20005);

        // Everything up to the failed request was sent, nothing after it.
        const Names& all = GetParam().requests;
        // Finds the first occurrence, which is right for the DC: its first WSETF chunk is refused,
        // so the expected list is WUINF, WSETF without the second chunk. The end is failed + 1
        // because the refused request itself was sent.
        const auto failed = std::find(all.begin(), all.end(), step.command);
        ASSERT_NE(failed, all.end());
        EXPECT_EQ(unit.SentNames(), Names(all.begin(), failed + 1));
        EXPECT_TRUE(unit.LinkClosed());
    }
}

// The link is opened only when the first command needs it, so a unit that cannot be opened shows
// up as a failure of WUINF with that step's code. The open call is counted three times before the
// copy gives up, and no link may remain open.
TEST_P(RecoverySequence, UnitThatCannotBeOpenedFailsTheFirstCommand) {
    ScriptedUnit unit(Serial(), /*listed=*/false);
    const auto failure = CopyFailure([&] { Copy(unit); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->stepCode(), GetParam().steps.front().code);
    ASSERT_NE(failure->command(), nullptr);
    EXPECT_EQ(failure->command()->name, "WUINF");
    EXPECT_EQ(failure->command()->resultCode(), 1022);
    EXPECT_EQ(FormatFailure(*failure->command()), "USBオープンエラー\n( WUINF = 1022 )");
    const auto calls = unit.library.Calls();
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(),
                      [](const auto& call) { return call.call == test::CommCall::OpenUSBComm; }),
        3);
    EXPECT_EQ(unit.library.OpenLinkCount(), 0u);
}

// The history's table comes from another unit, so its base serial has to be replaced by that of
// the connected one before it is written.
TEST_P(RecoverySequence, RegistrationNamesTheConnectedUnit) {
    ScriptedUnit unit(Serial());
    ASSERT_NO_THROW(Copy(unit));
    const auto sent = unit.Sent();
    const auto setf = std::find_if(sent.begin(), sent.end(),
                                   [](const auto& request) { return request.name == "WSETF"; });
    ASSERT_NE(setf, sent.end());
    // The serial sits at the start of the table, so this must be the chunk with offset 0, and it
    // needs at least 8 bytes for the read below.
    ASSERT_EQ(setf->entries.at("OFFSET"), "0");
    const std::string& data = setf->entries.at("DATA");
    ASSERT_GE(data.size(), 8u);
    std::uint32_t base = 0;
    // Bytes 4 to 7 hold the serial with the lowest byte first, so the loop starts at the highest.
    // The bytes 01 02 00 00 give 0x0201 = 513. The cast to an unsigned byte keeps values from 0x80
    // up from being sign-extended.
    for (int i = 3; i >= 0; --i) {
        base = (base << 8) | static_cast<std::uint8_t>(data[static_cast<std::size_t>(4 + i)]);
    }
    EXPECT_EQ(base, Serial());
}

INSTANTIATE_TEST_SUITE_P(Models, RecoverySequence, ::testing::ValuesIn(kModels),
                         [](const auto& param) { return std::string(param.param.name); });

// The registration write that the unit answers with 20006 (not saved).
struct SaveRetryCase {
    const char* name;
    std::uint32_t unitType;
    // Answers for the successive WSETF requests, used up in order. Requests after the last one
    // succeed, so a single Refused(6) lets the retry go through.
    std::vector<Answer> setfAnswers;
    std::optional<std::int32_t> failureCode;  // none: the copy goes on
    // Looked at only when failureCode is set.
    std::int32_t failedResult;
    std::size_t setfRequests;
    bool withSave;
};

void PrintTo(const SaveRetryCase& value, std::ostream* out) {
    *out << value.name;
}

class SaveRetry : public ::testing::TestWithParam<SaveRetryCase> {};

// Counts every WSETF of the copy, over both runs, and checks whether a SAVE entry was among them.
// The AW history is used for all unit types, so the differences come from the model alone.
TEST_P(SaveRetry, OnlyTheAWAndNWTryOnceMoreWithSave) {
    const SaveRetryCase& c = GetParam();
    SettingsHistory history;
    LoadSample(history, "LX-900AW.dat");
    test::FakeClock clock;
    ScriptedUnit unit(UnitOf(c.unitType));
    unit.Script("WSETF", c.setfAnswers);
    const auto failure =
        CopyFailure([&] { RecoverSettings(unit.library, history, unit.serial(), clock); });

    const auto sent = unit.Sent();
    std::vector<recoverytest::SentRequest> setf;
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(setf),
                 [](const auto& request) { return request.name == "WSETF"; });
    EXPECT_EQ(setf.size(), c.setfRequests);
    const bool sawSave = std::any_of(setf.begin(), setf.end(), [](const auto& request) {
        return request.entries.contains("SAVE");
    });
    EXPECT_EQ(sawSave, c.withSave);
    if (c.failureCode) {
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->stepCode(), *c.failureCode);
        EXPECT_EQ(failure->command()->name, "WSETF");
        EXPECT_EQ(failure->command()->resultCode(), c.failedResult);
        // The refused registration must be the last request; nothing of the later steps may
        // follow.
        EXPECT_EQ(sent.back().name, "WSETF");
    } else {
        EXPECT_FALSE(failure.has_value());
        // The copy went on with the time settings.
        const auto last = std::find_if(sent.rbegin(), sent.rend(),
                                       [](const auto& request) { return request.name == "WSETF"; });
        // The search runs backwards, and base() of a reverse iterator points to the element after
        // the one found. It is therefore the request after the last WSETF, and must exist before
        // its name is read.
        ASSERT_NE(last.base(), sent.end());
        EXPECT_EQ(last.base()->name, "WDTIM");
    }
    EXPECT_TRUE(unit.LinkClosed());
}

// The four requests of a saved retry are the refused write, SAVE 0, the table and SAVE with the
// length. Where the retry is refused, only the first two were sent, and the result reported is
// that of the second.
INSTANTIATE_TEST_SUITE_P(
    Models, SaveRetry,
    ::testing::Values(
        // First run 20006, then SAVE 0, the table in one chunk, SAVE with its length.
        SaveRetryCase{"AWSavedOnRetry", 80, {Refused(6)}, std::nullopt, 0, 4, true},
        SaveRetryCase{"NWSavedOnRetry", 78, {Refused(6)}, std::nullopt, 0, 4, true},
        // Only one retry: the SAVE 0 that is again refused ends the copy.
        SaveRetryCase{"AWRetryRefusedAgain", 80, {Refused(6), Refused(6)}, 8001, 20006, 2, true},
        SaveRetryCase{
            "AWRetryRefusedOtherwise", 80, {Refused(6), Refused(7)}, 8001, 20007, 2, true},
        SaveRetryCase{"AWOtherRefusalNoRetry", 80, {Refused(7)}, 8001, 20007, 1, false},
        SaveRetryCase{"MBSNoRetry", 81, {Refused(6)}, 8203, 20006, 1, false},
        SaveRetryCase{"DCNoRetry", 41, {Refused(6)}, 8101, 20006, 1, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Request 0 is WUINF and request 1 is the refused table. The retry must send the same bytes again
// at offset 0, between SAVE 0 and a SAVE that gives the table's length in bytes as text.
TEST(SaveRetryFrames, SecondRunBracketsTheSameTableWithSave) {
    SettingsHistory history;
    LoadSample(history, "LX-900AW.dat");
    test::FakeClock clock;
    ScriptedUnit unit(UnitOf(80));
    unit.Script("WSETF", {Refused(6)});
    ASSERT_NO_THROW(RecoverSettings(unit.library, history, unit.serial(), clock));
    const auto sent = unit.Sent();
    ASSERT_GE(sent.size(), 5u);
    const std::string table = sent[1].entries.at("DATA");
    EXPECT_EQ(sent[1].entries.at("OFFSET"), "0");
    EXPECT_EQ(sent[2].entries, (ParamMap{{"SAVE", "0"}}));
    EXPECT_EQ(sent[3].entries, (ParamMap{{"DATA", table}, {"OFFSET", "0"}}));
    EXPECT_EQ(sent[4].entries, (ParamMap{{"SAVE", std::to_string(table.size())}}));
}

// The running sum is compared with every OFFSET, so the chunks must follow each other without gap
// or overlap. The 784 bytes become 512 at offset 0 and 272 at offset 512.
TEST(DCRegistration, WrittenInChunksOfAtMost512Bytes) {
    SettingsHistory history;
    LoadSample(history, "LX-900DC.dat");
    test::FakeClock clock;
    ScriptedUnit unit(UnitOf(41));
    ASSERT_NO_THROW(RecoverSettings(unit.library, history, unit.serial(), clock));
    std::size_t offset = 0;
    for (const auto& request : unit.Sent()) {
        if (request.name != "WSETF") {
            continue;
        }
        EXPECT_EQ(request.entries.at("OFFSET"), std::to_string(offset));
        const std::size_t size = request.entries.at("DATA").size();
        EXPECT_LE(size, 512u);
        offset += size;
    }
    EXPECT_EQ(offset, 784u);
}

// The steps that are not plain writes.
class RecoveryStepRules : public ::testing::Test {
  protected:
    std::optional<ExceptionCmd> Copy(ScriptedUnit& unit) {
        return CopyFailure([&] { RecoverSettings(unit.library, history_, unit.serial(), clock_); });
    }
    // Returns the code of a failure raised by a factory. Handlers are tried from the top, so a
    // step failure is picked out first and marks the test as failed. That path and a copy without
    // failure both return 0, which no caller expects.
    std::int32_t FactoryFailure(ScriptedUnit& unit) {
        try {
            RecoverSettings(unit.library, history_, unit.serial(), clock_);
        } catch (const ExceptionCmd&) {
            ADD_FAILURE() << "a step failure instead of the factory's";
        } catch (const ExceptionVNT& failure) {
            EXPECT_EQ(failure.message(), FailureMessage(failure.code()));
            return failure.code();
        }
        return 0;
    }

    SettingsHistory history_;
    test::FakeClock clock_;
};

// For EAPNS, 20000 is a failure, though the same status is accepted as the answer to RSUCP in a
// test below. Only 30000 lets the copy go on.
TEST_F(RecoveryStepRules, APNCommandSucceedsWith30000Only) {
    LoadSample(history_, "LX-900MBS.dat");
    {
        ScriptedUnit unit(UnitOf(81));
        unit.Script("EAPNS", {Status(2, 0)});
        const auto failure = Copy(unit);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->stepCode(), 8201);
        EXPECT_EQ(failure->command()->resultCode(), 20000);
        EXPECT_TRUE(unit.LinkClosed());
    }
    {
        // Still working, then done: the copy goes on with the mobile settings.
        ScriptedUnit unit(UnitOf(81));
        // The first answer says the unit is still working, so the command is sent again; that is
        // why EAPNS appears twice in the names below.
        unit.Script("EAPNS", {Status(3, 90), Status(3, 0)});
        EXPECT_FALSE(Copy(unit).has_value());
        const Names names = unit.SentNames();
        ASSERT_GE(names.size(), 4u);
        EXPECT_EQ(Names(names.begin(), names.begin() + 4),
                  (Names{"WUINF", "EAPNS", "EAPNS", "WGSMP"}));
    }
}

// Three ways for the read to go wrong: a refusal, an unexpected 30000 and a failure in the
// library. In each case WENCD is left out and the copy still counts as successful.
TEST_F(RecoveryStepRules, RefusedEncodingReadSkipsTheEncodingsSilently) {
    LoadSample(history_, "LX-900AW.dat");
    for (const Answer& answer : {Refused(5), Status(3, 0), LibraryFailure(-28)}) {
        ScriptedUnit unit(UnitOf(80));
        unit.Script("RENCD", {answer});
        EXPECT_FALSE(Copy(unit).has_value());
        const Names names = unit.SentNames();
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), "RENCD");
        EXPECT_TRUE(unit.LinkClosed());
    }
}

// The read is made even though there is nothing to write, so RENCD and not WENCD is the last
// request.
TEST_F(RecoveryStepRules, HistoryWithoutEncodingsSendsOnlyTheRead) {
    LoadSample(history_, "LX-900AW.dat");
    HideSection(history_, "ENCD");
    ScriptedUnit unit(UnitOf(80));
    EXPECT_FALSE(Copy(unit).has_value());
    EXPECT_EQ(unit.SentNames().back(), "RENCD");
}

// The failure is the factory's 6810 and not a step code: the refused read itself is tolerated, but
// the write cannot be built from the history's section without its answer.
TEST_F(RecoveryStepRules, RefusedSendingReadFailsWith6810WhenTheHistoryHasTheSection) {
    LoadSample(history_, "LX-900AW.dat");
    ScriptedUnit unit(UnitOf(80));
    unit.Script("RSUCP", {Refused(5)});
    EXPECT_EQ(FactoryFailure(unit), 6810);
    EXPECT_EQ(unit.SentNames().back(), "RSUCP");
    EXPECT_TRUE(unit.LinkClosed());
}

// The counterpart of the test above: with no section to write, the missing answer does not matter.
// WSUCP is left out and the copy continues to its last command.
TEST_F(RecoveryStepRules, RefusedSendingReadIsHarmlessWithoutTheSection) {
    LoadSample(history_, "LX-900AW.dat");
    HideSection(history_, "SUCP");
    ScriptedUnit unit(UnitOf(80));
    unit.Script("RSUCP", {Refused(5)});
    EXPECT_FALSE(Copy(unit).has_value());
    const Names names = unit.SentNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "WSUCP"), 0);
    EXPECT_EQ(names.back(), "WENCD");
}

// Whether EVT0 and DRNG are sent depends on the unit's answer to RSUCP, not on the history, which
// is the same in both copies.
TEST_F(RecoveryStepRules, SendingWriteTakesTheOptionalKeysFromTheReadsAnswer) {
    LoadSample(history_, "LX-900AW.dat");
    // Returns the entries of the first WSUCP, or an empty map if none was sent.
    const auto wsucp = [](const ScriptedUnit& unit) {
        for (const auto& request : unit.Sent()) {
            if (request.name == "WSUCP") {
                return request.entries;
            }
        }
        return ParamMap{};
    };
    ScriptedUnit knowing(UnitOf(80));
    ASSERT_FALSE(Copy(knowing).has_value());
    EXPECT_TRUE(wsucp(knowing).contains("EVT0"));
    EXPECT_TRUE(wsucp(knowing).contains("DRNG"));

    ScriptedUnit older(UnitOf(80));
    older.Script("RSUCP", {Status(2, 0)});  // an answer without EVT0 and DRNG
    ASSERT_FALSE(Copy(older).has_value());
    EXPECT_FALSE(wsucp(older).contains("EVT0"));
    EXPECT_FALSE(wsucp(older).contains("DRNG"));
    // EVT1 shows that a WSUCP was really sent; on an empty map the two checks above would pass for
    // the wrong reason.
    EXPECT_TRUE(wsucp(older).contains("EVT1"));
}

// A section missing as a whole is skipped without failure, and WNSRV comes directly after WDTIM. A
// section that lacks a required key is treated differently, as the next test shows.
TEST_F(RecoveryStepRules, MissingNetworkSectionGoesOnWithTheServers) {
    LoadSample(history_, "LX-900AW.dat");
    HideSection(history_, "NETP");
    ScriptedUnit unit(UnitOf(80));
    EXPECT_FALSE(Copy(unit).has_value());
    const Names names = unit.SentNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "WNETP"), 0);
    const auto time = std::find(names.begin(), names.end(), "WDTIM");
    ASSERT_NE(time, names.end());
    ASSERT_NE(time + 1, names.end());
    EXPECT_EQ(*(time + 1), "WNSRV");
}

// A command is built only when its turn comes, so the three requests before the network settings
// have already been sent when the missing DNS2 is found. They are not taken back, and the link is
// closed on this path too.
TEST_F(RecoveryStepRules, FactoryFailureEndsTheCopyBeforeItsSectionIsSent) {
    LoadSample(history_, "LX-900AW.dat");
    HideKey(history_, "NETP", "DNS2");
    ScriptedUnit unit(UnitOf(80));
    EXPECT_EQ(FactoryFailure(unit), 6008);
    EXPECT_EQ(unit.SentNames(), (Names{"WUINF", "WSETF", "WDTIM"}));
    EXPECT_TRUE(unit.LinkClosed());
}

// Unit information is the first step and may not be skipped like other sections. Its absence ends
// the copy before the first request.
TEST_F(RecoveryStepRules, HistoryWithoutUnitInformationFailsBeforeAnythingIsSent) {
    LoadSample(history_, "LX-900DC.dat");
    HideSection(history_, "UINF");
    ScriptedUnit unit(UnitOf(41));
    EXPECT_EQ(FactoryFailure(unit), 9210);
    EXPECT_TRUE(unit.SentNames().empty());
    EXPECT_TRUE(unit.LinkClosed());
}

// The library's -28 appears as result 1028, that is 1000 plus its absolute value, and the step
// code stays the usual 8004 for WNSRV.
TEST_F(RecoveryStepRules, LibraryFailureInAStepIsReportedWithItsCode) {
    LoadSample(history_, "LX-900AW.dat");
    ScriptedUnit unit(UnitOf(80));
    unit.Script("WNSRV", {LibraryFailure(-28)});
    const auto failure = Copy(unit);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->stepCode(), 8004);
    EXPECT_EQ(failure->command()->resultCode(), 1028);
    EXPECT_EQ(FormatFailure(*failure->command()), "受信タイムアウト\n( WNSRV = 1028 )");
    EXPECT_TRUE(unit.LinkClosed());
}

// The stamp comes from the system time and not from the fake clock. It is therefore bracketed by
// readings before and after the copy, in whole seconds, and may equal either.
TEST_F(RecoveryStepRules, FailureIsStampedWithTheTimeItWasMade) {
    LoadSample(history_, "LX-900AW.dat");
    ScriptedUnit unit(UnitOf(80));
    unit.Script("WUINF", {Refused(5)});
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    const auto failure = Copy(unit);
    ASSERT_TRUE(failure.has_value());
    EXPECT_GE(failure->time(), before);
    EXPECT_LE(failure->time(), static_cast<std::int64_t>(std::time(nullptr)));
}

// The refused types include direct neighbours of the supported ones, such as 40 and 43 around 41
// and 42, or 79 between 78 and 80. For them RecoverSettings returns without an exception and
// without a single library call, so callers have to ask HasRecoverySequence to tell this from a
// successful copy.
TEST(RecoverSettingsModels, UnitsWithoutASequenceGetNothing) {
    SettingsHistory history;
    LoadSample(history, "LX-900AW.dat");
    test::FakeClock clock;
    for (const std::uint32_t type : {0u, 40u, 43u, 77u, 79u, 92u, 127u}) {
        SCOPED_TRACE(type);
        ScriptedUnit unit(UnitOf(type));
        EXPECT_FALSE(HasRecoverySequence(unit.serial()));
        EXPECT_NO_THROW(RecoverSettings(unit.library, history, unit.serial(), clock));
        EXPECT_TRUE(unit.library.Calls().empty());
    }
    for (const std::uint32_t type : {41u, 42u, 78u, 80u, 81u}) {
        EXPECT_TRUE(HasRecoverySequence(UnitOf(type))) << type;
    }
}

}  // namespace
}  // namespace vonnet
