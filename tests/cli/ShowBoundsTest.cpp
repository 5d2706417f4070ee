// vonnet-cli show of the largest table a history file carries, 255 groups of 255 remote
// units, run as a program of its own: every row printed within 3 seconds of wall time and
// 350 MB of peak memory (its maximum resident set), with room for a busy 2-core machine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/LargeHistory.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace vonnet {
namespace {

namespace lh = test::large_history;

constexpr std::size_t kFileLimit = 4 * 1024 * 1024;  // the largest history file read
constexpr auto kWallBound = std::chrono::seconds(3);
constexpr long kPeakBoundKiB = 350'000'000 / 1024;  // ru_maxrss counts KiB
// The LX-900DC's four top-level rows, then 14 rows for each LX-911 and LX-912.
constexpr std::size_t kRows = 4 + lh::kMaxGroups * lh::kMaxRemotesPerGroup * 14;

struct ShowRun {
    int exitStatus = -1;
    std::size_t lines = 0;
    std::size_t bytes = 0;
    std::chrono::duration<double> wall{};
    long peakKiB = 0;
};

// Runs `vonnet-cli show FILE` (with --json when json) with its output read through a pipe
// (so that nothing of it is kept) and its messages written to errPath.
ShowRun RunShow(const std::string& file, const std::string& errPath, bool json = false) {
    ShowRun run;
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = VONNET_CLI_PROGRAM;
    std::string command = "show";
    std::string path = file;
    std::string jsonFlag = "--json";
    char* argv[] = {program.data(), command.data(), path.data(), json ? jsonFlag.data() : nullptr,
                    nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(out[0], buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        run.bytes += static_cast<std::size_t>(got);
        run.lines += static_cast<std::size_t>(std::count(buffer.data(), buffer.data() + got, '\n'));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) {
        ADD_FAILURE() << "no exit status";
        return run;
    }
    run.wall = std::chrono::steady_clock::now() - start;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

TEST(ShowBounds, TheLargestTableIsShownWithinThreeSecondsAnd350MB) {
    SettingsHistory history{DecoderSettings{}};
    test::FillTable(history, lh::kMaxGroups, lh::kMaxRemotesPerGroup, lh::kSmallModels);
    const std::string text = test::HistoryFileText(history);
    ASSERT_LT(text.size(), kFileLimit);
    const test::TempDir dir;
    const std::string file = dir.Write("largest.dat", text);

    const ShowRun run = RunShow(file, dir.File("stderr.txt"));
    std::ostringstream messages;
    messages << std::ifstream(dir.File("stderr.txt")).rdbuf();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(run.lines, kRows);
    EXPECT_LT(run.wall, kWallBound) << run.wall.count() << " s";
    EXPECT_LT(run.peakKiB, kPeakBoundKiB) << run.peakKiB << " KiB";
    std::cout << "[ figures  ] " << text.size() << "-byte file, " << run.lines << " rows, "
              << run.bytes << " bytes shown in " << run.wall.count() << " s, peak " << run.peakKiB
              << " KiB\n";
}

// The JSON form is written row by row as well: no tree of JSON values beside the rows.
TEST(ShowBounds, TheLargestTableAsJsonStaysWithinTheSameBounds) {
    SettingsHistory history{DecoderSettings{}};
    test::FillTable(history, lh::kMaxGroups, lh::kMaxRemotesPerGroup, lh::kSmallModels);
    const test::TempDir dir;
    const std::string file = dir.Write("largest.dat", test::HistoryFileText(history));

    const ShowRun run = RunShow(file, dir.File("stderr.txt"), true);
    std::ostringstream messages;
    messages << std::ifstream(dir.File("stderr.txt")).rdbuf();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(run.lines, 1u);
    EXPECT_LT(run.wall, kWallBound) << run.wall.count() << " s";
    EXPECT_LT(run.peakKiB, kPeakBoundKiB) << run.peakKiB << " KiB";
    std::cout << "[ figures  ] --json: " << run.bytes << " bytes in " << run.wall.count()
              << " s, peak " << run.peakKiB << " KiB\n";
}

}  // namespace
}  // namespace vonnet
