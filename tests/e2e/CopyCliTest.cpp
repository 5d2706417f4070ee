// vonnet-cli copy as a user runs it, with its own wait for a unit, its y/N question, its
// messages and exit statuses, through libvonnet-emu-comm.so. The daemon runs inside the test
// on a socket of its own, so that the wait sees only the unit this test plugged.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/Cli.h"
#include "cli/CopyCommand.h"
#include "core/app/CopyFlow.h"
#include "core/base/StringTable.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "tests/emulator/InProcessDaemon.h"

namespace vonnet::cli {
namespace {

struct CopyRun {
    int status;
    std::string out;
    std::string err;
};

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

constexpr std::uint32_t kAwHistorySerial = 0x50A03A7C;

class CopyCli : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        daemon_ = std::make_unique<emu::test::InProcessDaemon>();
        ASSERT_TRUE(daemon_->started()) << daemon_->error();
        ::setenv(emu::posix::kSocketEnvironment, daemon_->socketPath().c_str(), 1);
    }

    static void TearDownTestSuite() { daemon_.reset(); }

    void TearDown() override {
        for (const std::uint32_t serial : plugged_) {
            control().Unplug(serial);
        }
    }

    static emu::ControlClient& control() {
        static emu::ControlClient client(daemon_->socketPath());
        return client;
    }

    std::uint32_t Plug(const std::string& model) {
        std::uint32_t serial = 0;
        const emu::ControlOutcome outcome = control().Plug(model, std::nullopt, {}, serial);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        plugged_.push_back(serial);
        return serial;
    }

    std::string Dump(std::uint32_t serial) {
        std::string text;
        EXPECT_TRUE(control().Dump(serial, false, false, text).ok());
        return text;
    }

    static CopyRun Copy(std::vector<std::string> extra, const std::string& answers = "") {
        std::vector<std::string> args = {Sample("LX-900AW.dat"), "--comm-library",
                                         VONNET_EMU_COMM_LIBRARY};
        args.insert(args.end(), extra.begin(), extra.end());
        std::istringstream in(answers);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCopy(args, ProgramEnvironment{}, out, err, in);
        return {status, out.str(), err.str()};
    }

    static std::unique_ptr<emu::test::InProcessDaemon> daemon_;
    std::vector<std::uint32_t> plugged_;
};

std::unique_ptr<emu::test::InProcessDaemon> CopyCli::daemon_;

TEST_F(CopyCli, CopiesIntoTheConnectedUnitAndSaysSo) {
    const std::uint32_t serial = Plug("LX-900AW");
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args = {"copy", Sample("LX-900AW.dat"), "--yes",
                                           "--comm-library", VONNET_EMU_COMM_LIBRARY};
    ASSERT_EQ(RunCli(args, out, err), kExitOk) << err.str();
    // A unit that is there already is taken without the wait's instruction.
    EXPECT_EQ(out.str(), CopyConfirmationText(kAwHistorySerial, serial) + "\n" +
                             CopySuccessText(serial) + "\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(Dump(serial).find("NAME = "), std::string::npos);
}

TEST_F(CopyCli, WritesOnlyAfterAYes) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun declined = Copy({}, "n\n");
    EXPECT_EQ(declined.status, kExitFailed);
    EXPECT_EQ(declined.out,
              CopyConfirmationText(kAwHistorySerial, serial) + "\n[y/N] Nothing was written.\n");
    EXPECT_EQ(Dump(serial).find("NAME = "), std::string::npos) << "nothing may be written";

    const CopyRun accepted = Copy({}, "Yes\n");
    EXPECT_EQ(accepted.status, kExitOk) << accepted.err;
    EXPECT_NE(accepted.out.find(CopySuccessText(serial)), std::string::npos);
    EXPECT_NE(Dump(serial).find("NAME = "), std::string::npos);
}

TEST_F(CopyCli, EndOfInputAtTheQuestionIsNo) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CopyRun run = Copy({}, "");
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out.find(CopySuccessText(serial)), std::string::npos);
}

TEST_F(CopyCli, AFailureGoesToStandardErrorWithTheFailedCommand) {
    const std::uint32_t serial = Plug("LX-900AW");
    ASSERT_TRUE(control().Fault(serial, {"timeout", "1"}).ok());
    const CopyRun run = Copy({"--yes"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "受信タイムアウト\n( WUINF = 1028 )\n");
    EXPECT_EQ(run.out.find(CopySuccessText(serial)), std::string::npos);
}

TEST_F(CopyCli, AUnitWithoutACopySequenceIsRefused) {
    const std::uint32_t serial = Plug("LX-900GSM");
    const CopyRun run = Copy({"--yes"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, UnsupportedUnitText(serial) + "\n");
    EXPECT_EQ(run.out, "") << "no question for a unit that cannot be written";
}

TEST_F(CopyCli, CtrlCEndsTheWaitWith130) {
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
    EXPECT_EQ(run.out, LoadResString(2108) + " (Ctrl-C: cancel)\n");
    EXPECT_EQ(run.err, "vonnet-cli copy: cancelled; nothing was written\n");
    // The handler is gone again.
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace vonnet::cli
