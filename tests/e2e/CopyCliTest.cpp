// vonnet-cli copy as a user runs it, with its own wait for a unit, its y/N question, its
// messages and exit statuses, through libvonnet-emu-comm.so. The daemon runs inside the test
// on a socket of its own, so that the wait sees only the unit this test plugged.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/Cli.h"
#include "core/app/CopyFlow.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/wait/WaitForBaseUnit.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "tests/emulator/InProcessDaemon.h"
#include "tests/emulator/PluggedUnits.h"
#include "tests/support/EnglishTexts.h"

namespace vonnet::cli {
namespace {

// What the command prints after copying the AW sample into an LX-900AW and reading it back.
std::string VerifiedCopyText(std::uint32_t serial) {
    return CopySuccessText(serial) + "\n" +
           FormatText(LoadResString(ids::kVerifyVerified), {std::string_view("SETF, SUCP, ENCD")}) +
           "\n";
}

struct CopyRun {
    int status;
    std::string out;
    std::string err;
};

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

constexpr std::uint32_t kAwHistorySerial = 0x50A03A7C;

// The wait's instruction as the terminal shows it.
std::string WaitText() {
    return FormatText(LoadResString(ids::kWaitCancelHint), {BaseUnitWaitMessage()});
}

class CopyCli : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        daemon_ = std::make_unique<emu::test::InProcessDaemon>();
        ASSERT_TRUE(daemon_->started()) << daemon_->error();
        ::setenv(emu::posix::kSocketEnvironment, daemon_->socketPath().c_str(), 1);
    }

    static void TearDownTestSuite() { daemon_.reset(); }

    static emu::ControlClient& control() {
        static emu::ControlClient client(daemon_->socketPath());
        return client;
    }

    std::uint32_t Plug(const std::string& model) { return units_.Plug(model); }

    std::string Dump(std::uint32_t serial) {
        std::string text;
        EXPECT_TRUE(control().Dump(serial, false, false, text).ok());
        return text;
    }

    // copy of the AW sample through the emulator's library; answers are its standard input.
    static CopyRun Copy(std::vector<std::string> extra, const std::string& answers = "") {
        std::vector<std::string> args = {"copy", Sample("LX-900AW.dat"), "--comm-library",
                                         VONNET_EMU_COMM_LIBRARY};
        args.insert(args.end(), extra.begin(), extra.end());
        std::istringstream in(answers);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(args, ProgramEnvironment{}, out, err, in);
        return {status, out.str(), err.str()};
    }

    static std::unique_ptr<emu::test::InProcessDaemon> daemon_;
    emu::test::PluggedUnits units_{control()};
};

std::unique_ptr<emu::test::InProcessDaemon> CopyCli::daemon_;

TEST_F(CopyCli, CopiesIntoTheConnectedUnitAndSaysSo) {
    const std::uint32_t serial = Plug("LX-900AW");
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args = {"copy", Sample("LX-900AW.dat"), "--yes",
                                           "--comm-library", VONNET_EMU_COMM_LIBRARY};
    ASSERT_EQ(RunCli(args, out, err), kExitOk) << err.str();
    // The result on standard output; a unit that is there already is taken without the
    // wait's instruction, and the confirmation taken as yes is a notice.
    EXPECT_EQ(out.str(), VerifiedCopyText(serial));
    EXPECT_EQ(err.str(), CopyConfirmationText(kAwHistorySerial, serial) + "\n");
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
    for (const std::string command : {"WUINF", "WSETF", "WNETP"}) {
        EXPECT_NE(run.err.find("-> " + std::string(hex) + " " + command + " "), std::string::npos)
            << command << " in\n"
            << run.err;
        EXPECT_NE(run.err.find("<- " + std::string(hex) + " " + command + " "), std::string::npos)
            << command;
    }
    EXPECT_NE(run.err.find("PW=********"), std::string::npos);
    EXPECT_EQ(run.err.find("secret"), std::string::npos) << "a password of the history";
    EXPECT_EQ(Copy({"--yes", "--quiet"}).err, "") << "no trace without --verbose";
}

TEST_F(CopyCli, WritesOnlyAfterAYes) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun declined = Copy({}, "n\n");
    EXPECT_EQ(declined.status, kExitFailed);
    // The question and the notice on standard error: a script reading standard output
    // gets nothing from a copy that did not happen.
    EXPECT_EQ(declined.out, "");
    EXPECT_EQ(declined.err, CopyConfirmationText(kAwHistorySerial, serial) + "\n[y/N] " +
                                LoadResString(ids::kNothingWritten) + "\n");
    EXPECT_EQ(Dump(serial).find("NAME = "), std::string::npos) << "nothing may be written";

    const CopyRun accepted = Copy({}, "Yes\n");
    EXPECT_EQ(accepted.status, kExitOk) << accepted.err;
    EXPECT_EQ(accepted.out, VerifiedCopyText(serial));
    EXPECT_EQ(accepted.err, CopyConfirmationText(kAwHistorySerial, serial) + "\n[y/N] ");
    EXPECT_NE(Dump(serial).find("NAME = "), std::string::npos);
}

TEST_F(CopyCli, EndOfInputAtTheQuestionIsNo) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun run = Copy({}, "");
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, CopyConfirmationText(kAwHistorySerial, serial) + "\n[y/N] \n" +
                           LoadResString(ids::kNothingWritten) + "\n");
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

    const CopyRun quiet = Copy({"--timeout=0", "--quiet"});
    EXPECT_EQ(quiet.status, kExitTimedOut);
    EXPECT_EQ(quiet.err,
              "vonnet-cli copy: no base unit was connected within 0 seconds; nothing was "
              "written\n");
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace vonnet::cli
