// vonnet-cli as a program of its own with a terminal on one of its streams: a copy draws its
// progress line on standard error only when that is a terminal, and encode does not write
// the binary enciphered form onto a terminal. The terminal is a pseudo-terminal of the test;
// the units come from a daemon of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "core/recovery/RecoverSettings.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "tests/emulator/InProcessDaemon.h"
#include "tests/emulator/PluggedUnits.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

const std::string kHistory = VONNET_SAMPLES_DIR "/LX-900AW.dat";

enum class OnTerminal { Output, Error };

struct Ran {
    std::optional<int> status;  // none: it did not exit by itself in time
    std::string out;
    std::string err;
};

// A pseudo-terminal: the side the program gets, and ours.
struct Terminal {
    int ours = -1;
    int theirs = -1;

    Terminal() {
        ours = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (ours < 0 || ::grantpt(ours) != 0 || ::unlockpt(ours) != 0) {
            return;
        }
        const char* name = ::ptsname(ours);
        theirs = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY);
    }
    ~Terminal() {
        for (const int fd : {ours, theirs}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
};

// Reads what is there; false once the stream has ended (a terminal whose other side is
// closed ends with an error).
bool ReadInto(int fd, std::string& text) {
    std::array<char, 4096> buffer{};
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got <= 0) {
        return false;
    }
    text.append(buffer.data(), static_cast<std::size_t>(got));
    return true;
}

// Runs vonnet-cli with the stream on a terminal and the other on a pipe, standard input
// empty, and only the emulator's socket and English (the language of the texts pinned here)
// in its environment (and a folder for the copy log).
Ran RunProgram(std::vector<std::string> args, OnTerminal terminalFor, const std::string& socket) {
    Ran ran;
    Terminal terminal;
    int pipeFds[2];
    if (terminal.theirs < 0 || ::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no terminal or pipe";
        return ran;
    }
    const int outFd = terminalFor == OnTerminal::Output ? terminal.theirs : pipeFds[1];
    const int errFd = terminalFor == OnTerminal::Error ? terminal.theirs : pipeFds[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    for (const int fd : {terminal.ours, terminal.theirs, pipeFds[0], pipeFds[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    args.insert(args.begin(), VONNET_CLI_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::string variable = std::string(emu::posix::kSocketEnvironment) + "=" + socket;
    std::string language = "VONNET_LANG=en";
    // The copy log goes to a folder of the run's own.
    static const test::TempDir state;
    std::string stateHome = "XDG_STATE_HOME=" + state.path().string();
    std::array<char*, 4> envp{variable.data(), language.data(), stateHome.data(), nullptr};
    pid_t pid = 0;
    const bool spawned =
        ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(terminal.theirs);
    terminal.theirs = -1;
    ::close(pipeFds[1]);
    if (!spawned) {
        ::close(pipeFds[0]);
        ADD_FAILURE() << "vonnet-cli did not start";
        return ran;
    }
    std::string& onTerminal = terminalFor == OnTerminal::Output ? ran.out : ran.err;
    std::string& onPipe = terminalFor == OnTerminal::Output ? ran.err : ran.out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::array<pollfd, 2> streams{pollfd{terminal.ours, POLLIN, 0}, pollfd{pipeFds[0], POLLIN, 0}};
    std::array<std::string*, 2> texts{&onTerminal, &onPipe};
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (::poll(streams.data(), streams.size(), 1000) <= 0) {
            continue;
        }
        for (std::size_t i = 0; i < streams.size(); ++i) {
            if (streams[i].fd >= 0 && streams[i].revents != 0 &&
                !ReadInto(streams[i].fd, *texts[i])) {
                streams[i].fd = -1;
                --open;
            }
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    if (open > 0) {
        ::kill(pid, SIGKILL);
    }
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && open == 0) {
        ran.status = WEXITSTATUS(status);
    }
    return ran;
}

class CopyTerminal : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        daemon_ = std::make_unique<emu::test::InProcessDaemon>();
        ASSERT_TRUE(daemon_->started()) << daemon_->error();
        control_ = std::make_unique<emu::ControlClient>(daemon_->socketPath());
    }
    static void TearDownTestSuite() {
        control_.reset();
        daemon_.reset();
    }

    std::uint32_t Plug(const std::string& model) { return units_.Plug(model); }

    static Ran Copy(OnTerminal terminal, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"copy", kHistory, "--yes", "--comm-library",
                                         VONNET_EMU_COMM_LIBRARY};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args, terminal, daemon_->socketPath());
    }

    static std::unique_ptr<emu::test::InProcessDaemon> daemon_;
    static std::unique_ptr<emu::ControlClient> control_;
    emu::test::PluggedUnits units_{*control_};
};

std::unique_ptr<emu::test::InProcessDaemon> CopyTerminal::daemon_;
std::unique_ptr<emu::ControlClient> CopyTerminal::control_;

TEST_F(CopyTerminal, OnATerminalTheCopyDrawsOneLineOfItsSteps) {
    const std::uint32_t serial = Plug("LX-900AW");
    const Ran run = Copy(OnTerminal::Error);
    ASSERT_EQ(run.status, std::optional(kExitOk)) << run.err;
    EXPECT_FALSE(run.out.empty()) << "the result";
    const CopySteps steps = CopySequenceFor(serial);
    const std::string of = "/" + std::to_string(steps.size()) + "] ";
    // Every step is drawn in its turn, over the line before.
    std::size_t at = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string step = "\r[" + std::to_string(i + 1) + of;
        const std::size_t found = run.err.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " after " << at << " in\n" << run.err;
        at = found;
    }
    EXPECT_NE(run.err.find("WSETF"), std::string::npos);
    EXPECT_NE(run.err.find(" / "), std::string::npos) << "the bytes of the settings area";
    // Cleared before the result's line.
    EXPECT_NE(run.err.find("\r\x1b[K"), std::string::npos);
}

TEST_F(CopyTerminal, OffATerminalOrQuietThereIsNoProgress) {
    Plug("LX-900AW");
    const Ran piped = Copy(OnTerminal::Output);
    ASSERT_EQ(piped.status, std::optional(kExitOk)) << piped.err;
    EXPECT_EQ(piped.err.find('\r'), std::string::npos) << piped.err;
    EXPECT_EQ(piped.err.find("\x1b["), std::string::npos) << piped.err;
    EXPECT_EQ(piped.err.find("] "), std::string::npos) << piped.err;

    const Ran quiet = Copy(OnTerminal::Error, {"--quiet"});
    ASSERT_EQ(quiet.status, std::optional(kExitOk)) << quiet.err;
    EXPECT_EQ(quiet.err, "");
}

TEST_F(CopyTerminal, EncodeWritesNoBinaryOntoATerminal) {
    const Ran run =
        RunProgram({"encode", kHistory, "-"}, OnTerminal::Output, daemon_->socketPath());
    EXPECT_EQ(run.status, std::optional(kExitFailed));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "vonnet-cli encode: standard output is a terminal; the enciphered form is binary, "
              "so redirect it to a file or a pipe\n");
    const Ran piped =
        RunProgram({"encode", kHistory, "-"}, OnTerminal::Error, daemon_->socketPath());
    EXPECT_EQ(piped.status, std::optional(kExitOk)) << piped.err;
    EXPECT_TRUE(piped.out.starts_with("VNTHIST1"));
}

}  // namespace
}  // namespace vonnet::cli
