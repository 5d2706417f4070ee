// vonnet-cli copy as a user runs it, with its own wait for a unit, its y/N question, its
// messages and exit statuses, through libvonnet-emu-comm.so. The daemon runs inside the test
// on a socket of its own, so that the wait sees only the unit this test plugged.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "core/app/CopyFlow.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/Serial.h"
#include "core/wait/WaitForBaseUnit.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "tests/emulator/InProcessDaemon.h"
#include "tests/emulator/PluggedUnits.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/JsonShape.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

// What the command prints after copying the AW sample into an LX-900AW and reading it back.
std::string VerifiedCopyText(std::uint32_t serial) {
    return CopySuccessText(serial) + "\n" +
           FormatText(LoadResString(ids::kVerifyVerified), {std::string_view("SETF, SUCP, ENCD")}) +
           "\n";
}

// The two streams are kept apart because the tests check which of them a text goes to: results to
// out, questions, notices and errors to err.
struct CopyRun {
    int status;
    std::string out;
    std::string err;
};

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// The serial that goes with the sample history, not one of a plugged unit. Shifted right by 17 it
// is 0x2850, whose low seven bits are 80, the type that the wait tests use for the AW.
constexpr std::uint32_t kAwHistorySerial = 0x50A03A7C;

// The copy's question for the AW sample and one unit.
std::string Question(std::uint32_t serial) {
    return CopyQuestionText(kAwHistorySerial, serial, Sample("LX-900AW.dat"), 1);
}

// The wait's instruction as the terminal shows it.
std::string WaitText() {
    return FormatText(LoadResString(ids::kWaitCancelHint), {BaseUnitWaitMessage()});
}

// One daemon and one state folder serve the whole suite, while the units belong to a single test.
// The command runs inside the test process, which is why a signal meant for the command is sent to
// the test's own process, and why a handler it left behind would affect the tests that follow.
class CopyCli : public ::testing::Test {
  protected:
    // The order matters: the socket path is known once the daemon has started, and the variable
    // must be set before a copy looks for the socket.
    static void SetUpTestSuite() {
        state_ = std::make_unique<test::TempDir>();
        daemon_ = std::make_unique<emu::test::InProcessDaemon>();
        ASSERT_TRUE(daemon_->started()) << daemon_->error();
        ::setenv(emu::posix::kSocketEnvironment, daemon_->socketPath().c_str(), 1);
    }

    static void TearDownTestSuite() {
        daemon_.reset();
        state_.reset();
    }

    // The copy log goes to a folder of the suite's own, never to the user's.
    static ProgramEnvironment Environment() {
        ProgramEnvironment environment;
        environment.stateHome = state_->path().string();
        return environment;
    }
    // Must match the place the program chooses below stateHome. The file is shared by the suite's
    // tests, so a test that counts its lines removes it first.
    static std::string LogPath() { return state_->path().string() + "/vonnet/log.jsonl"; }

    // Built at the first call, when SetUpTestSuite has already started the daemon; a static data
    // member would be initialised before there is a socket path.
    static emu::ControlClient& control() {
        static emu::ControlClient client(daemon_->socketPath());
        return client;
    }

    std::uint32_t Plug(const std::string& model) { return units_.Plug(model); }

    // The text form of the unit's contents. The tests look for "NAME = " in it as the sign that
    // settings have arrived, and expect it to be missing from a unit that was not written.
    std::string Dump(std::uint32_t serial) {
        std::string text;
        EXPECT_TRUE(control().Dump(serial, false, false, text).ok());
        return text;
    }

    // copy of the AW sample through the emulator's library; answers are its standard input.
    static CopyRun Copy(std::vector<std::string> extra, const std::string& answers = "") {
        // The extra options come after the fixed arguments, and nothing is confirmed by default: a
        // test passes --yes or gives answers. With answers left empty the question meets the end
        // of the input at once.
        std::vector<std::string> args = {"copy", Sample("LX-900AW.dat"), "--comm-library",
                                         VONNET_EMU_COMM_LIBRARY};
        args.insert(args.end(), extra.begin(), extra.end());
        std::istringstream in(answers);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(args, Environment(), out, err, in);
        return {status, out.str(), err.str()};
    }

    static std::unique_ptr<emu::test::InProcessDaemon> daemon_;
    static std::unique_ptr<test::TempDir> state_;
    // A plain member, made anew for each test after the suite's daemon is running.
    emu::test::PluggedUnits units_{control()};
};

std::unique_ptr<emu::test::InProcessDaemon> CopyCli::daemon_;
std::unique_ptr<test::TempDir> CopyCli::state_;

TEST_F(CopyCli, CopiesIntoTheConnectedUnitAndSaysSo) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun run = Copy({"--yes"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // The result on standard output; a unit that is there already is taken without the
    // wait's instruction, and the confirmation taken as yes is a notice.
    EXPECT_EQ(run.out, VerifiedCopyText(serial));
    EXPECT_EQ(run.err, Question(serial) + "\n");
    EXPECT_NE(Dump(serial).find("NAME = "), std::string::npos);
}

TEST_F(CopyCli, QuietLeavesOnlyTheResult) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun run = Copy({"--yes", "--quiet"});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, VerifiedCopyText(serial));
    EXPECT_EQ(run.err, "");
}

TEST_F(CopyCli, VerboseTracesEveryExchangeWithTheSecretsMasked) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun run = Copy({"--yes", "--verbose"});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, VerifiedCopyText(serial));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", serial);
    // For a unit 50A00001 the trace holds "-> 50A00001 WUINF " for the request and "<- 50A00001
    // WUINF " for its answer. The space after the command keeps a longer name from matching.
    for (const std::string command : {"WUINF", "WSETF", "WNETP"}) {
        EXPECT_NE(run.err.find("-> " + std::string(hex) + " " + command + " "), std::string::npos)
            << command << " in\n"
            << run.err;
        EXPECT_NE(run.err.find("<- " + std::string(hex) + " " + command + " "), std::string::npos)
            << command;
    }
    EXPECT_NE(run.err.find("PW=********"), std::string::npos);
    EXPECT_EQ(run.err.find("secret"), std::string::npos) << "a password of the history";
    // A second run in the same process, so it also shows that the trace does not stay switched on
    // after a run that used it.
    EXPECT_EQ(Copy({"--yes", "--quiet"}).err, "") << "no trace without --verbose";
}

TEST_F(CopyCli, WritesOnlyAfterAYes) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun declined = Copy({}, "n\n");
    EXPECT_EQ(declined.status, kExitFailed);
    // The question and the notice on standard error: a script reading standard output
    // gets nothing from a copy that did not happen.
    EXPECT_EQ(declined.out, "");
    // No line break follows the prompt here: on a terminal the user's own Enter gives it, and the
    // test's input stream is not echoed.
    EXPECT_EQ(declined.err,
              Question(serial) + "\n[y/N] " + LoadResString(ids::kNothingWritten) + "\n");
    EXPECT_EQ(Dump(serial).find("NAME = "), std::string::npos) << "nothing may be written";

    // The same unit takes the copy after a yes, so the missing NAME above was due to the answer
    // and not to the unit. The answer is accepted as a whole word with a capital.
    const CopyRun accepted = Copy({}, "Yes\n");
    EXPECT_EQ(accepted.status, kExitOk) << accepted.err;
    EXPECT_EQ(accepted.out, VerifiedCopyText(serial));
    EXPECT_EQ(accepted.err, Question(serial) + "\n[y/N] ");
    EXPECT_NE(Dump(serial).find("NAME = "), std::string::npos);
}

TEST_F(CopyCli, EndOfInputAtTheQuestionIsNo) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun run = Copy({}, "");
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    // Here the line break after the prompt comes from the command, since no Enter was typed;
    // without it the notice would stand on the prompt's line.
    EXPECT_EQ(run.err,
              Question(serial) + "\n[y/N] \n" + LoadResString(ids::kNothingWritten) + "\n");
    EXPECT_EQ(Dump(serial).find("NAME = "), std::string::npos);
}

TEST_F(CopyCli, AFailureGoesToStandardErrorWithTheFailedCommand) {
    const std::uint32_t serial = Plug("LX-900AW");
    ASSERT_TRUE(control().Fault(serial, {"timeout", "1"}).ok());
    const CopyRun run = Copy({"--yes", "--quiet"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "受信タイムアウト\n( WUINF = 1028 )\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(CopyCli, AUnitWithoutACopySequenceIsRefused) {
    const std::uint32_t serial = Plug("LX-900GSM");
    const CopyRun run = Copy({"--yes"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, UnsupportedUnitText(serial) + "\n");
    EXPECT_EQ(run.out, "") << "no question for a unit that cannot be written";
}

TEST_F(CopyCli, CtrlCEndsTheWaitWith130) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // No unit is plugged: the wait goes on until Ctrl-C. The signal is sent only once the
    // command's own handler is in place, so it can never end the test process.
    std::thread user([] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            // With a null new action the call just reads the present one, so looking every 5 ms
            // leaves the command's handler alone.
            struct sigaction current {};
            ::sigaction(SIGINT, nullptr, &current);
            if (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN) {
                ::kill(::getpid(), SIGINT);
                return;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const CopyRun run = Copy({"--yes"});
    user.join();
    EXPECT_EQ(run.status, kExitInterrupted);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, WaitText() + "\nvonnet-cli copy: cancelled; nothing was written\n");
    // The handler is gone again.
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    // A handler left behind would mislead a later test that takes a changed handler as the sign
    // that the command is ready, and Ctrl-C would no longer stop the test program.
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

// No unit is plugged: the wait gives up at --timeout with its own status.
TEST_F(CopyCli, AWaitThatReachesTheTimeLimitExitsWith124) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const auto start = std::chrono::steady_clock::now();
    const CopyRun run = Copy({"--yes", "--timeout", "1"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, kExitTimedOut);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, WaitText() +
                           "\nvonnet-cli copy: no base unit was connected within 1 second; "
                           "nothing was written\n");
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::seconds(10));

    // Zero is a valid limit, and no --yes is needed because the question is not reached. The
    // message still appears with --quiet, while the wait's instruction does not. The run also
    // covers the form with an equals sign and the plural, "0 seconds" against "1 second".
    const CopyRun quiet = Copy({"--timeout=0", "--quiet"});
    EXPECT_EQ(quiet.status, kExitTimedOut);
    EXPECT_EQ(quiet.err,
              "vonnet-cli copy: no base unit was connected within 0 seconds; nothing was "
              "written\n");
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

// --- Naming the unit, the checks before writing, Ctrl-C while writing, the read-back, the log

// How many requests the unit has answered, from its JSON dump.
int Exchanges(emu::ControlClient& control, std::uint32_t serial) {
    // A unit that has answered nothing gives 0, which the tests use as proof that nothing was
    // sent. The counts are strings in the dump, so they are converted first: "2" and "1" add up to
    // 3.
    std::string text;
    EXPECT_TRUE(control.Dump(serial, true, false, text).ok());
    const nlohmann::json dump = nlohmann::json::parse(text);
    int count = 0;
    for (const auto& [command, times] : dump.at("exchanges").items()) {
        count += std::stoi(times.get<std::string>());
    }
    return count;
}

TEST_F(CopyCli, SeveralUnitsAreNotGuessedAtButNamedWithSerial) {
    const std::uint32_t aw = Plug("LX-900AW");
    const std::uint32_t nw = Plug("LX-900NW");
    const CopyRun refused = Copy({"--yes"});
    EXPECT_EQ(refused.status, kExitUsage) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "vonnet-cli copy: " +
                               FormatText(LoadResString(ids::kSeveralUnits), {std::int64_t{2}}) +
                               "\n" + FormatText("  %08X  LX-900NW\n", {std::int64_t{nw}}) +
                               FormatText("  %08X  LX-900AW\n", {std::int64_t{aw}}));
    // Refusing is not enough: neither unit may have answered a request while the command looked at
    // what is connected.
    EXPECT_EQ(Exchanges(control(), aw), 0);
    EXPECT_EQ(Exchanges(control(), nw), 0);

    // Named, the unit of another model is written, the other one is left alone.
    const CopyRun named = Copy({"--yes", "--serial", FormatText("%08x", {std::int64_t{nw}})});
    EXPECT_EQ(named.status, kExitOk) << named.err;
    EXPECT_NE(Dump(nw).find("NAME = "), std::string::npos);
    EXPECT_EQ(Exchanges(control(), aw), 0);

    // A serial that is not connected is waited for, and the time limit ends the wait.
    const CopyRun absent = Copy({"--yes", "--serial", "509C0FFF", "--timeout", "0", "--quiet"});
    EXPECT_EQ(absent.status, kExitTimedOut) << absent.err;
    // The AW is still connected and could be written, so its untouched counter shows that it does
    // not stand in for the serial asked for.
    EXPECT_EQ(Exchanges(control(), aw), 0);
}

TEST_F(CopyCli, AHistoryTheUnitCannotTakeWholeSendsNothing) {
    const std::uint32_t serial = Plug("LX-900AW");
    std::ifstream in(Sample("LX-900AW.dat"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("<DIFF>+0900</DIFF>");
    ASSERT_NE(at, std::string::npos);
    // 18 is the length of the old element; the new one has 19 characters. The element stays
    // intact, so it is the value alone that the unit cannot take.
    text.replace(at, 18, "<DIFF>+09:00</DIFF>");
    const test::TempDir dir;
    const std::string path = dir.Write("diff.dat", text);
    std::vector<std::string> args = {
        "copy", path, "--yes", "--comm-library", VONNET_EMU_COMM_LIBRARY, "--quiet"};
    std::istringstream none;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCli(args, Environment(), out, err, none), kExitFailed);
    EXPECT_EQ(err.str(),
              "設定履歴の DTIM の DIFF の値「+09:00」はこの機器に書き込めません。(5602)\n" +
                  LoadResString(ids::kPreflightNothingSent) + "\n");
    EXPECT_EQ(out.str(), "");
    // The bad value belongs to DTIM, yet even WUINF, which opens a copy, was not sent: the history
    // is checked before the first request.
    EXPECT_EQ(Exchanges(control(), serial), 0);
}

TEST_F(CopyCli, AWriteThatReadsBackDifferentIsAMismatch) {
    const std::uint32_t serial = Plug("LX-900AW");
    // The unit accepts WSETF but stores something else, so the write itself reports no error and
    // the difference shows up in the read-back.
    ASSERT_TRUE(control().Fault(serial, {"corrupt-store", "WSETF"}).ok());
    const CopyRun run = Copy({"--yes", "--quiet", "--json"});
    EXPECT_EQ(run.status, kExitFailed) << run.err;
    // parse takes the whole output as one JSON value and throws on other text around it, so this
    // also checks that --json prints nothing else on standard output.
    const nlohmann::json record = nlohmann::json::parse(run.out);
    EXPECT_EQ(record.at("outcome"), "mismatch");
    EXPECT_EQ(record.at("verification").at("outcome"), "mismatch");
    EXPECT_EQ(record.at("verification").at("section"), "SETF");
    EXPECT_NE(run.err.find(FormatText(LoadResString(ids::kCopyMismatch),
                                      {std::string_view("LX-900AW"), std::int64_t{serial}})),
              std::string::npos)
        << run.err;

    // --no-verify reads nothing back: the same unit then counts as written.
    const CopyRun unchecked = Copy({"--yes", "--quiet", "--json", "--no-verify"});
    EXPECT_EQ(unchecked.status, kExitOk) << unchecked.err;
    const nlohmann::json written = nlohmann::json::parse(unchecked.out);
    EXPECT_EQ(written.at("outcome"), "written");
    EXPECT_EQ(written.at("verification").at("outcome"), "skipped");
}

// Sends SIGINT `times` times once the copy's writing guard is in place (the guard is the
// only one that takes SIGTERM), 300 ms apart.
std::thread InterruptWhileWriting(int times) {
    // The caller has to join the returned thread, since destroying a joinable std::thread ends the
    // process. At the deadline the thread gives up without sending a signal, so the join comes
    // back.
    return std::thread([times] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            struct sigaction current {};
            ::sigaction(SIGTERM, nullptr, &current);
            // SIGTERM is watched instead of SIGINT because the wait for a unit takes SIGINT too,
            // and a signal sent then would end the wait before anything is written.
            if (current.sa_handler != SIG_DFL) {
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < times; ++i) {
            // The pause comes before each signal, so two of them arrive about 150 and 300 ms after
            // the guard is seen. Sent back to back they could merge into one, as a pending SIGINT
            // is not queued twice.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ::kill(::getpid(), SIGINT);
        }
    });
}

TEST_F(CopyCli, OneCtrlCWhileWritingLetsTheCopyFinish) {
    const std::uint32_t serial = Plug("LX-900AW");
    // The delay slows the exchanges down so that the copy is still writing when the signal
    // arrives, 150 ms after the guard is seen.
    ASSERT_TRUE(control().Fault(serial, {"delay", "50"}).ok());
    std::thread user = InterruptWhileWriting(1);
    const CopyRun run = Copy({"--yes", "--quiet"});
    user.join();
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, VerifiedCopyText(serial));
    const std::string dump = Dump(serial);
    for (const char* section :
         {"UINF", "DTIM", "NETP", "NSRV", "WLAN", "CURP", "WARP", "SUCP", "ENCD"}) {
        EXPECT_NE(dump.find(std::string("[") + section + "]"), std::string::npos) << section;
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "the guard is gone with the copy";
}

TEST_F(CopyCli, ASecondCtrlCInterruptsAndSaysWhatWasWritten) {
    const std::uint32_t serial = Plug("LX-900AW");
    ASSERT_TRUE(control().Fault(serial, {"delay", "50"}).ok());
    std::thread user = InterruptWhileWriting(2);
    const CopyRun run = Copy({"--yes", "--quiet", "--json"});
    user.join();
    EXPECT_EQ(run.status, kExitInterrupted) << run.err;
    EXPECT_NE(run.err.find(LoadResString(ids::kCopyInterrupted)), std::string::npos) << run.err;
    // Formatting with an empty list gives the text in front of it, so that the search below can
    // ask for the list to begin with WUINF without knowing where it stops.
    const std::string written =
        FormatText(LoadResString(ids::kCommandsWritten), {std::string_view("")});
    EXPECT_NE(run.err.find(written + "WUINF"), std::string::npos) << run.err;
    const nlohmann::json record = nlohmann::json::parse(run.out);
    EXPECT_EQ(record.at("outcome"), "interrupted");
    // The moment of the second signal within the copy is not exact, so the number of steps is
    // bounded and not fixed: at least one, fewer than 11.
    EXPECT_FALSE(record.at("steps").empty());
    EXPECT_LT(record.at("steps").size(), 11u) << "stopped before the last step";
}

TEST_F(CopyCli, EveryCopyWithAUnitIsOneLineOfTheLogWithoutSecrets) {
    // Earlier tests of the suite write to the same log; the counts below need it empty.
    std::filesystem::remove(LogPath());
    const std::uint32_t serial = Plug("LX-900AW");
    ASSERT_EQ(Copy({"--yes", "--quiet"}).status, kExitOk);
    ASSERT_EQ(Copy({}, "n\n").status, kExitFailed);
    units_.UnplugAll();
    ASSERT_EQ(Copy({"--yes", "--timeout", "0", "--quiet"}).status, kExitTimedOut);

    std::ifstream log(LogPath());
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(log, line);) {
        for (const char* secret : {"secret123", "secret456"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        records.push_back(nlohmann::json::parse(line));
    }
    // The wait that found no unit is not a copy of any unit.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].at("outcome"), "verified");
    EXPECT_EQ(records[0].at("unit").at("serial"), FormatText("%08X", {std::int64_t{serial}}));
    EXPECT_EQ(records[0].at("history").at("path"), Sample("LX-900AW.dat"));
    EXPECT_EQ(records[0].at("history").at("sha256").get<std::string>().size(), 64u);
    EXPECT_EQ(records[1].at("outcome"), "cancelled");
    EXPECT_EQ(records[1].at("reason"), "declined");
}

// --- A series at the bench: the technician is a thread that pulls each unit once the log
// has its line and plugs the next.

std::size_t LogLines(const std::string& path) {
    // A log that does not exist yet counts as 0 lines, because getline fails at once on a stream
    // that did not open. The waiting threads rely on this, since their tests remove the log first.
    std::ifstream log(path);
    std::size_t lines = 0;
    for (std::string line; std::getline(log, line);) {
        ++lines;
    }
    return lines;
}

// Six plugs of five units, A to E: A and B are verified, A comes back and is skipped, C fails at
// WNETP, D and E are verified. That makes four verified for --count 4, one failed and one skipped.
// The failed unit does not count towards the four, but it makes the exit status a failure.
TEST_F(CopyCli, ASeriesOfFiveUnitsReportsEachPlugAndFailsForTheFailedOne) {
    std::filesystem::remove(LogPath());
    const test::TempDir dir;
    const std::string report = dir.File("series.csv");
    std::vector<std::uint32_t> serials;
    std::thread technician([&] {
        // A new log line is the sign that the series is done with a unit and that it may be
        // pulled. After 30 s the thread goes on regardless, so it cannot hang here.
        const auto waitForLines = [&](std::size_t lines) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (LogLines(LogPath()) < lines && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        };
        std::uint32_t current = 0;
        ASSERT_TRUE(control().Plug("LX-900AW", std::nullopt, {}, current).ok());
        serials.push_back(current);
        for (std::size_t unit = 1; unit <= 5; ++unit) {
            waitForLines(unit);
            ASSERT_TRUE(control().Unplug(current).ok());
            if (unit == 1) {
                // The first unit comes back once after the second: the series skips it.
                std::uint32_t second = 0;
                ASSERT_TRUE(control().Plug("LX-900AW", std::nullopt, {}, second).ok());
                serials.push_back(second);
                waitForLines(2);
                ASSERT_TRUE(control().Unplug(second).ok());
                // A skip writes no log line, so there is nothing to wait for: fixed pauses give
                // the series time to notice that B is gone and then that A is back.
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                std::uint32_t again = 0;
                ASSERT_TRUE(control().Plug("LX-900AW", serials[0], {}, again).ok());
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                ASSERT_TRUE(control().Unplug(again).ok());
                ++unit;
            }
            if (unit >= 5) {
                return;
            }
            ASSERT_TRUE(control().Plug("LX-900AW", std::nullopt, {}, current).ok());
            serials.push_back(current);
            if (unit == 2) {
                ASSERT_TRUE(control().Fault(current, {"status", "WNETP", "2", "5"}).ok());
            }
        }
    });
    const CopyRun run =
        Copy({"--series", "--count", "4", "--yes", "--quiet", "--json", "--report", report});
    technician.join();
    EXPECT_EQ(run.status, kExitFailed) << run.err;
    std::string problem;
    const test::OrderedJson summary = test::ParseOutputLine(run.out, problem);
    ASSERT_EQ(problem, "") << run.out;
    EXPECT_TRUE(test::ShapeErrors(summary, test::ShapeBlock(test::CliJsonDoc(), "series")).empty())
        << run.out;
    EXPECT_EQ(summary.at("verified"), 4) << run.out;
    EXPECT_EQ(summary.at("failed"), 1);
    EXPECT_EQ(summary.at("skipped"), 1);
    EXPECT_EQ(summary.at("end"), "count-reached");
    ASSERT_EQ(serials.size(), 5u);
    std::vector<std::string> outcomes;
    for (const auto& unit : summary.at("units")) {
        outcomes.push_back(unit.at("outcome"));
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"verified", "verified", "skipped", "failed",
                                                  "verified", "verified"}));
    // The CSV report: one row per plug.
    std::ifstream csv(report);
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) {
        lines.push_back(line);
    }
    // The heading and six plugs, so lines[3] is the third plug, A again with an empty
    // failed_command, and lines[4] is C.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "serial,model,outcome,failed_command,seconds");
    EXPECT_TRUE(lines[3].starts_with(FormatSerial(serials[0]) + ",LX-900AW,skipped,,")) << lines[3];
    EXPECT_TRUE(lines[4].starts_with(FormatSerial(serials[2]) + ",LX-900AW,failed,WNETP,"))
        << lines[4];
    // The log: one line per unit written or failed.
    EXPECT_EQ(LogLines(LogPath()), 5u);
}

TEST_F(CopyCli, CtrlCBetweenUnitsEndsTheSeriesWithItsTable) {
    std::filesystem::remove(LogPath());
    const std::uint32_t serial = Plug("LX-900AW");
    std::thread user([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // One log line means that the plugged unit is done. --count 2 keeps the series open, so
        // the signal falls in the wait for a second unit.
        while (LogLines(LogPath()) < 1 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The unit is written and recorded: the series waits for the next one.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(::getpid(), SIGINT);
    });
    const CopyRun run = Copy({"--series", "--count", "2", "--yes", "--quiet", "--json"});
    user.join();
    EXPECT_EQ(run.status, kExitOk) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary.at("end"), "stopped");
    ASSERT_EQ(summary.at("units").size(), 1u);
    EXPECT_EQ(summary.at("units")[0].at("serial"), FormatSerial(serial));
    EXPECT_EQ(summary.at("units")[0].at("outcome"), "verified");
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

TEST_F(CopyCli, ASeriesReportNeverReplacesTheHistory) {
    const test::TempDir dir;
    std::ifstream in(Sample("LX-900AW.dat"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy in a temporary folder, so a report written over the history would not destroy the
    // sample.
    const std::string history = dir.Write("h.dat", bytes);
    std::vector<std::string> args = {"copy",
                                     history,
                                     "--series",
                                     "--yes",
                                     "--timeout",
                                     "0",
                                     "--quiet",
                                     "--report",
                                     history,
                                     "--comm-library",
                                     VONNET_EMU_COMM_LIBRARY};
    std::istringstream none;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCli(args, Environment(), out, err, none), kExitFailed);
    EXPECT_NE(err.str().find(history), std::string::npos) << err.str();
    std::ifstream after(history, std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()),
        bytes);
}

TEST_F(CopyCli, SeriesOptionsGoTogether) {
    // Two options that need --series are given without it, then three that do not go with it:
    // --no-verify, --serial and a count of 0. No unit is plugged and no --timeout is set, so the
    // refusal has to come before the wait.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--count", "3"}, std::vector<std::string>{"--again"},
          std::vector<std::string>{"--series", "--no-verify"},
          std::vector<std::string>{"--series", "--serial", "50A00001"},
          std::vector<std::string>{"--series", "--count", "0"}}) {
        const CopyRun run = Copy(extra);
        EXPECT_EQ(run.status, kExitUsage) << extra.front() << "\n" << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace vonnet::cli
