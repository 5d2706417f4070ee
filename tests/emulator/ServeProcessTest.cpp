// A real `vonnet-emu serve` under clients that announce the largest message and then stall:
// its memory (VmHWM of /proc/PID/status) grows with what arrived, not with what was
// announced, it starts no thread for them, and with its own read deadline (2 s) it drops
// them and answers a listing in time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "EmulatorTestSupport.h"
#include "InProcessDaemon.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/UnixSocket.h"

extern char** environ;

namespace vonnet::emu {
namespace {

using std::chrono::milliseconds;
using test::ElapsedMs;
using test::WaitUntil;

constexpr long kMemoryBoundKb = 48 * 1024;

// One field of /proc/PID/status as a number ("VmHWM", "Threads"); none when absent.
std::optional<long> StatusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

// Bytes the socket has sent that its peer has not read yet.
int Unread(const posix::UnixSocket& socket) {
    int queued = -1;
    return ::ioctl(socket.fd(), SIOCOUTQ, &queued) == 0 ? queued : -1;
}

class ServeProcess {
  public:
    explicit ServeProcess(const std::string& socketPath) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string program = VONNET_EMU_BINARY;
        std::string serve = "serve";
        std::string option = "--socket";
        std::string path = socketPath;
        char* argv[] = {program.data(), serve.data(), option.data(), path.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServeProcess() { Stop(); }
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    pid_t pid() const { return pid_; }

    // SIGTERM, then the exit status (-1 when it did not end normally).
    int Stop() {
        if (pid_ <= 0) {
            return -1;
        }
        ::kill(pid_, SIGTERM);
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
};

TEST(ServeProcessTest, StalledClientsAnnouncingTwoMebibytesCostLittleAndLoseTheirSlots) {
    test::ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string socketPath = folder.path() + "/socket";
    ServeProcess daemon(socketPath);
    ASSERT_GT(daemon.pid(), 0) << VONNET_EMU_BINARY;
    std::vector<wire::UnitEntry> units;
    ASSERT_TRUE(WaitUntil([&] { return ControlClient(socketPath).List(units).ok(); }))
        << "the daemon does not answer at " << socketPath;
    const std::optional<long> idle = StatusField(daemon.pid(), "VmRSS");
    const std::optional<long> idleThreads = StatusField(daemon.pid(), "Threads");
    ASSERT_TRUE(idle && idleThreads);

    // 64 clients, the daemon's every slot, each announcing a 2 MiB message and sending one
    // byte of it; measured once the daemon has read every byte they sent.
    const Bytes start = {0x00, 0x00, 0x20, 0x00, 0x01};
    std::vector<posix::UnixSocket> stalled(64);
    for (posix::UnixSocket& socket : stalled) {
        std::string error;
        ASSERT_EQ(posix::UnixSocket::Connect(socketPath, socket, error),
                  posix::ConnectResult::kConnected)
            << error;
        ASSERT_EQ(socket.WriteAll(start, std::nullopt), posix::IoResult::kOk);
    }
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] {
        return std::all_of(stalled.begin(), stalled.end(),
                           [](const posix::UnixSocket& socket) { return Unread(socket) == 0; });
    }));
    const std::optional<long> peak = StatusField(daemon.pid(), "VmHWM");
    const std::optional<long> threads = StatusField(daemon.pid(), "Threads");
    ASSERT_TRUE(peak && threads);
    std::cout << "vonnet-emu serve: VmRSS " << *idle << " kB idle, VmHWM " << *peak << " kB and "
              << *threads << " threads with 64 stalled clients\n";
    EXPECT_LT(*peak - *idle, kMemoryBoundKb);
#ifndef VONNET_SANITIZED  // the sanitizers' own memory would swamp the figure
    EXPECT_LT(*peak, kMemoryBoundKb);
#endif
    // The loop's thread reads them all: not one more thread for them (the daemon has the one
    // that answered the first listing, if that).
    EXPECT_EQ(*threads, *idleThreads);
    EXPECT_LE(*threads, 2);

    // A listing, on the way in while all 64 still hold their slots, is answered once the
    // daemon's own read deadline has dropped them.
    const ControlOutcome listed = ControlClient(socketPath).List(units);
    EXPECT_TRUE(listed.ok()) << listed.error;
    EXPECT_LT(ElapsedMs(sent), 5000);
    EXPECT_GE(ElapsedMs(sent), 1500);
    EXPECT_EQ(daemon.Stop(), 0);
}

}  // namespace
}  // namespace vonnet::emu
