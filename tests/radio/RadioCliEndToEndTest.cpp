// vonnet-cli base-channel and remote-channel against emulated base units, through the
// library named by --comm-library.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RadioFixture.h"
#include "cli/Cli.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/text/Cp932.h"
#include "core/wait/WaitForBaseUnit.h"
#include "tests/core/registration/RegTestBlocks.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/TempDir.h"

namespace vonnet::radiotest {
namespace {

using emu::Model;
using test::Concat;
using test::GroupBlock;
using test::HeaderBlock;
using test::SerialOfType;

// Start of the second group block in Table(): the 12-byte header plus the first group's 32 bytes,
// so 44. This holds only while the first group has no remote block behind it. A group's channel is
// at byte 5 and its BAND at byte 6, so the second group's channel is area[49].
constexpr std::size_t kGroup1 = 12 + 32;

// The wait's instruction as the terminal shows it.
std::string WaitText() {
    // Put together at each call and not kept in a constant, so that it uses the texts loaded at
    // that moment, as the command under test does.
    return FormatText(LoadResString(ids::kWaitCancelHint), {BaseUnitWaitMessage()});
}

// Two groups without remote units: "A" on channel 3, BAND 2, and 東京 on channel 10, BAND 0. The 2
// in the header must match the number of group blocks. The second name is stored as CP932, so a
// test that expects it in the output also covers its conversion.
Bytes Table(std::uint32_t baseSerial) {
    return Concat({HeaderBlock(0xFB, 2, baseSerial), GroupBlock(0, 0, "A", 3, 2),
                   GroupBlock(0, 0, ToCp932("東京"), 10, 0)});
}

// What one run of the command left behind. The two streams are kept apart because the tests hold
// that results go to out, and questions, waits and errors to err.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command inside the test process against the units plugged through RadioFixture. Cli()
// and Logged() share state_: what a command logs there is what Logged() reads back.
class RadioCliTest : public RadioFixture {
  protected:
    // The copy log in a folder of the test's own.
    ProgramEnvironment Environment() const {
        // Without this folder the copy log would not be under state_, and Logged() could not count
        // the records of this test alone.
        ProgramEnvironment environment;
        environment.stateHome = state_.path().string();
        return environment;
    }
    // One JSON object per line, in the order of the file. A log that was never created fails to
    // open, the loop does not run and the result is empty; a line that is not JSON makes parse
    // throw, which fails the test.
    std::vector<nlohmann::json> Logged() const {
        std::vector<nlohmann::json> records;
        std::ifstream log(state_.path() / "vonnet" / "log.jsonl");
        for (std::string line; std::getline(log, line);) {
            records.push_back(nlohmann::json::parse(line));
        }
        return records;
    }

    // Lives as long as the fixture, so several Cli() calls in one test share one log.
    test::TempDir state_;

    // The command with --comm-library naming the emulator's library; in answers questions.
    CliRun Cli(std::vector<std::string> args, const std::string& answers = "") {
        // args is taken by value, so the option is added to a copy and the caller's list stays as
        // it was.
        args.push_back("--comm-library");
        args.push_back(VONNET_EMU_COMM_LIBRARY);
        std::ostringstream out;
        std::ostringstream err;
        // With no answers the stream is at its end from the start, as when nobody is there to
        // reply.
        std::istringstream in(answers);
        CliRun run;
        run.status = cli::RunCli(args, Environment(), out, err, in);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
};

TEST_F(RadioCliTest, ShowListsIndexNameChannelAndBandOfEachGroup) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    // The last argument says whether the filling uses the save bracket, and it has to match how
    // the unit was plugged: true goes with --needs-save.
    FillArea(serial, Table(serial), false);
    const CliRun run = Cli({"base-channel", "show"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\tA\t3\t2\n2\t東京\t10\t0\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(RadioCliTest, ShowGoesThroughTheCommandLinesDispatch) {
    const std::uint32_t serial = Plug(Model::LX900DC);
    FillArea(serial, Table(serial), false);
    std::ostringstream out;
    std::ostringstream err;
    // Calls the shorter RunCli, without environment or input stream, so Cli() cannot be used and
    // the library option is written out here.
    const std::vector<std::string> args{"base-channel", "show", "--comm-library",
                                        VONNET_EMU_COMM_LIBRARY};
    EXPECT_EQ(cli::RunCli(args, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "1\tA\t3\t2\n2\t東京\t10\t0\n");
}

TEST_F(RadioCliTest, SetWithYesWritesTheGroup) {
    const std::uint32_t serial = Plug(Model::LX900AW);
    FillArea(serial, Table(serial), false);
    // Groups count from 1 on the command line, so --group 2 is the block at kGroup1. 25 is the
    // highest channel the command accepts for a base unit.
    const CliRun run = Cli({"base-channel", "set", "--group", "2", "--channel", "25", "--yes"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "成功\n");
    // --yes takes away the [y/N] prompt and the reading of an answer, but the question itself is
    // still shown, on err so that out holds only the result.
    EXPECT_EQ(run.err, "書き込みを行います。\nよろしいですか？\n");
    const Bytes area = ReadArea(serial);
    EXPECT_EQ(area[kGroup1 + 5], 25);
    // A new run with its own read, so the value comes back from the unit and not from anything the
    // first run kept.
    EXPECT_EQ(Cli({"base-channel", "show"}).out, "1\tA\t3\t2\n2\t東京\t25\t0\n");
    // The write is in the copy log with what the group had; the read is not a write.
    const std::vector<nlohmann::json> records = Logged();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("kind"), "base-channel");
    EXPECT_EQ(records[0].at("program"), "vonnet-cli");
    EXPECT_EQ(records[0].at("outcome"), "written");
    // Only --channel was given: BAND 0 is carried over from the group and appears on both sides,
    // while the channel goes from 10 to 25.
    EXPECT_EQ(records[0].at("change"),
              nlohmann::json::parse(
                  R"({"group":2,"channel":25,"band":0,"previous":{"channel":10,"band":0}})"));
}

// The command line refuses what the dialog's rows would clamp, before the library is even
// loaded: the unit is not asked anything.
TEST_F(RadioCliTest, AValueOutsideItsRangeIsRefusedAndNothingIsSent) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // The area is not filled here on purpose. Filling sends a WSETF of its own, and the check for
    // no exchanges at the end would then fail.
    const std::uint32_t serial = Plug(Model::LX900NW);
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The base unit's channel ends at 25 and the remote unit's at 99, so 99 is refused in the
    // first case although remote-channel would take it. 8 and 100 are each one past their limit.
    for (const Case& c : {Case{{"base-channel", "set", "--group", "1", "--channel", "99", "--yes"},
                               "--channel: 99 is outside the range 0 to 25\n"},
                          Case{{"base-channel", "set", "--group", "1", "--band", "8", "--yes"},
                               "--band: 8 is outside the range 0 to 7\n"},
                          Case{{"remote-channel", "--channel", "100"},
                               "--channel: 100 is outside the range 0 to 99\n"}}) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.status, cli::kExitUsage) << c.error;
        EXPECT_EQ(run.out, "");
        // Searched for and not compared whole, so the test does not depend on other text printed
        // around the error.
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    EXPECT_EQ(DumpLine(serial, "exchanges:"), " none");
}

// One reply to the question and what must follow: the exit status and the number of WSETF
// exchanges the command itself causes.
struct AnswerCase {
    const char* name;
    const char* answer;
    int status;
    int writes;
};

// Found by GoogleTest through the namespace of the type; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class SetAnswerTest : public RadioCliTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SetAnswerTest, TheQuestionIsAskedAndOnlyYesWrites) {
    const std::uint32_t serial = Plug(Model::LX900MBS, {"--needs-save"});
    FillArea(serial, Table(serial), true);
    // The filling has already sent WSETF, so the test counts from here and checks the difference.
    const int writesBefore = Exchanges(serial, "WSETF");
    // No --yes, so the command has to read the reply from the input stream.
    const CliRun run =
        Cli({"base-channel", "set", "--group", "1", "--band", "6"}, GetParam().answer);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_TRUE(run.err.starts_with("書き込みを行います。\nよろしいですか？\n[y/N] ")) << run.err;
    EXPECT_EQ(run.out, GetParam().writes != 0 ? "成功\n" : "");
    EXPECT_EQ(Exchanges(serial, "WSETF") - writesBefore, GetParam().writes);
    // 12 + 6 is the BAND byte of the first group. Table() put 2 there, and it must still be 2
    // unless the reply was yes.
    EXPECT_EQ(ReadArea(serial)[12 + 6], GetParam().writes != 0 ? 6 : 2);
}

// Yes costs three exchanges on a unit that needs saving: one to open the bracket, one for the
// table and one to close it. The end of input counts as a no, with the same status 1.
INSTANTIATE_TEST_SUITE_P(Answers, SetAnswerTest,
                         ::testing::Values(AnswerCase{"Yes", "y\n", 0, 3},
                                           AnswerCase{"No", "n\n", 1, 0},
                                           AnswerCase{"NoInput", "", 1, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RadioCliTest, SetOfTheValuesTheGroupHasWritesNothingAndFails) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const std::uint32_t serial = Plug(Model::LX900NW);
    FillArea(serial, Table(serial), false);
    // --band is left out and so keeps the group's own 2. Together with channel 3 that is what
    // Table() already holds, and the command stops before it asks or writes.
    const CliRun run = Cli({"base-channel", "set", "--group", "1", "--channel", "3", "--yes"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Nothing to write: group 1 has channel 3 and BAND 2 already.\n");
    EXPECT_EQ(Exchanges(serial, "WSETF"), 1) << "only the filling";
}

TEST_F(RadioCliTest, SetOnATableWithoutGroupsFails) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // Plugged and not filled: a fresh unit's table has a header but no group. For show that is a
    // success with empty output and a note on err; for set it is a failure, since the group asked
    // for does not exist.
    Plug(Model::LX900NW);
    const CliRun show = Cli({"base-channel", "show"});
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(show.out, "");
    EXPECT_EQ(show.err, "vonnet-cli base-channel: the unit's table holds no registration group\n");
    const CliRun set = Cli({"base-channel", "set", "--group", "1", "--band", "1", "--yes"});
    EXPECT_EQ(set.status, 1);
    EXPECT_EQ(set.err,
              "vonnet-cli base-channel: the unit's table has 0 registration group(s); there is "
              "no group 1\n");
}

TEST_F(RadioCliTest, AFailedReadIsReportedAndFails) {
    const std::uint32_t serial = Plug(Model::LX900NW);
    // Makes the unit answer RSETF with a failure; the 2 and 5 given here come back in the message
    // as 20005.
    Fault(serial, {"status", "RSETF", "2", "5"});
    const CliRun run = Cli({"base-channel", "show"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "失敗\n( RSETF = 20005 )\n");
}

TEST_F(RadioCliTest, RemoteChannelTakesTheNamedBaseUnitAlone) {
    const std::uint32_t first = Plug(Model::LX900NW, {}, SerialOfType(78, 0x0001));
    const std::uint32_t second =
        Plug(Model::LX900GSM, {"--remote", "LX-911,name=R1,number=3,channel=1"},
             SerialOfType(79, 0x0001));
    // Two base units and none named: not a guess, and nothing sent.
    const CliRun refused = Cli({"remote-channel", "--channel", "7"});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_NE(refused.err.find(FormatText("  %08X  LX-900NW\n", {std::int64_t{first}})),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find(FormatText("  %08X  LX-900GSM\n", {std::int64_t{second}})),
              std::string::npos);
    // Both counts are read before the second command, which does send EISET to the named unit.
    EXPECT_EQ(Exchanges(first, "EISET") + Exchanges(second, "EISET"), 0);

    const CliRun run = Cli({"remote-channel", "--channel", "7", "--serial",
                            FormatText("%08X", {std::int64_t{second}})});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "成功\n");
    EXPECT_EQ(run.err, "");
    // The remote unit was set up with name R1, number 3 and channel 1. Only the channel may differ
    // afterwards.
    EXPECT_NE(DumpLine(second, "remote in optical contact: ")
                  .find("name \"R1\", number 3, channel 7, band 0, registered 1 time(s)"),
              std::string::npos);
    EXPECT_EQ(Exchanges(first, "EISET"), 0) << "the other base unit is left alone";
    const std::vector<nlohmann::json> records = Logged();
    // Two commands ran but there is one record: the refused one leaves nothing in the log.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("kind"), "remote-channel");
    EXPECT_EQ(records[0].at("outcome"), "written");
    EXPECT_EQ(records[0].at("unit").at("serial"), FormatText("%08X", {std::int64_t{second}}));
    EXPECT_EQ(records[0].at("change").at("channel"), 7);
}

TEST_F(RadioCliTest, RemoteChannelFailsWhenNoAttemptSucceeds) {
    const std::uint32_t serial = Plug(Model::LX900NW, {"--remote", "LX-911"});
    // The fault is on EIREG, the exchange that registers the remote unit on its new channel, so
    // the command fails after it has found the base unit.
    Fault(serial, {"status", "EIREG", "5", "2"});
    const CliRun run = Cli({"remote-channel", "--channel", "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "失敗(-19)\n");
}

// A command that has to wait for a base unit, and the lines it prints once the wait ends without
// one. Shared by the Ctrl-C and the time limit tests, each with its own texts.
struct CancelCase {
    const char* name;
    std::vector<std::string> args;
    const char* err;  // after the wait's instruction
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

// The command line's own lines in English; the procedure's Japanese text stays as it is.
class CtrlCTest : public RadioCliTest, public ::testing::WithParamInterface<CancelCase> {
  protected:
    // The assertion is fatal, so the test body is skipped if the English texts are missing,
    // instead of failing on every compared line.
    void SetUp() override {
        RadioCliTest::SetUp();
        ASSERT_TRUE(english_.loaded());
    }

    // A member and not a local, so the texts stay loaded while the command runs and while
    // WaitText() builds the expected string.
    const test::EnglishTexts english_;
};

TEST_P(CtrlCTest, CtrlCEndsTheWaitWith130AndLeavesNoHandlerBehind) {
    // No unit is plugged: the wait goes on until Ctrl-C. The signal is sent only once the
    // command's own handler is in place, so it can never end the test process.
    std::thread user([] {
        // Limits the polling: if no handler shows up within 20 seconds the thread ends without
        // sending anything.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            // The struct keyword is needed because a function has the same name. With a null
            // second argument the call only reads the current setting and changes nothing.
            struct sigaction current {};
            ::sigaction(SIGINT, nullptr, &current);
            // Both settings mean that no handler is installed: the default would end the process
            // and an ignored signal would be lost, leaving the wait running.
            if (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN) {
                ::kill(::getpid(), SIGINT);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Blocks on this thread until the other one sends the signal. The join must follow before the
    // thread object goes out of scope, or the program would be terminated.
    const CliRun run = Cli(GetParam().args);
    user.join();
    // The shell convention for a command ended by a signal: 128 plus 2, the number of SIGINT.
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.out, "") << "a wait's texts are not output";
    EXPECT_EQ(run.err, WaitText() + "\n" + GetParam().err);
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    // The default must be back. A handler left over would also mislead the next case, whose thread
    // would take it for the new command's and signal too early.
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

// show reports that nothing was read and remote-channel that nothing was changed. The latter also
// prints the procedure's own Japanese line first.
INSTANTIATE_TEST_SUITE_P(
    Commands, CtrlCTest,
    ::testing::Values(CancelCase{"BaseChannelShow",
                                 {"base-channel", "show"},
                                 "vonnet-cli base-channel: cancelled; nothing was read\n"},
                      CancelCase{"RemoteChannel",
                                 {"remote-channel", "--channel", "4"},
                                 "子機と光通信するための親機が見つかりません。\n"
                                 "vonnet-cli remote-channel: cancelled; nothing was changed\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// The same waits as in CtrlCTest, ended by the clock and not by a signal.
class TimeLimitTest : public RadioCliTest, public ::testing::WithParamInterface<CancelCase> {
  protected:
    void SetUp() override {
        RadioCliTest::SetUp();
        ASSERT_TRUE(english_.loaded());
    }

    const test::EnglishTexts english_;
};

// No unit is plugged: the wait gives up at --timeout with its own status.
TEST_P(TimeLimitTest, AWaitThatReachesTheTimeLimitExitsWith124) {
    std::vector<std::string> args = GetParam().args;
    // Added to a copy, as the parameter is const. The 1 is tied to the expected texts, which say
    // "within 1 second".
    args.insert(args.end(), {"--timeout", "1"});
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, cli::kExitTimedOut);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, WaitText() + "\n" + GetParam().err);
    // The wait installs its handler here too, so it has to be removed on this way out as well.
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

// set is given without --yes, yet no question is expected: it reads the table before it asks, and
// the wait ends before that read.
INSTANTIATE_TEST_SUITE_P(
    Commands, TimeLimitTest,
    ::testing::Values(CancelCase{"BaseChannelShow",
                                 {"base-channel", "show"},
                                 "vonnet-cli base-channel: no base unit was connected within 1 "
                                 "second; nothing was read\n"},
                      CancelCase{"BaseChannelSet",
                                 {"base-channel", "set", "--group", "1", "--band", "2"},
                                 "vonnet-cli base-channel: no base unit was connected within 1 "
                                 "second; nothing was read\n"},
                      CancelCase{"RemoteChannel",
                                 {"remote-channel", "--channel", "4"},
                                 "子機と光通信するための親機が見つかりません。\n"
                                 "vonnet-cli remote-channel: no base unit was connected within 1 "
                                 "second; nothing was changed\n"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vonnet::radiotest
