// The decoded form of an enciphered history holds every password of it in the clear; it
// lives in a memory file that no folder holds, so that nothing of it is left on disk, not
// even by a process killed while the decoding library is writing it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/history/SettingsHistory.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using test::ScopedEnv;
using test::TempDir;

constexpr char kSecret[] = "fake-decoder-secret";  // what the waiting library writes

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        found.push_back(entry.path());
    }
    return found;
}

bool HoldsSecret(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return text.find(kSecret) != std::string::npos;
}

// Where each open descriptor of the process leads, as the system lists them.
std::vector<std::string> OpenFilesOf(pid_t process) {
    std::vector<std::string> targets;
    const std::filesystem::path folder = "/proc/" + std::to_string(process) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        targets.push_back(std::filesystem::read_symlink(entry.path(), error).string());
    }
    return targets;
}

bool AppearsWithin(const std::filesystem::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(HistorySecrets, AProcessKilledInsideTheDecoderLeavesNoDecodedFileAnywhere) {
    const TempDir files;
    const TempDir temp;
    const ScopedEnv tmpdir("TMPDIR", temp.path().string());
    const ScopedEnv mode("VONNET_FAKE_DECODER_MODE", "wait");
    const std::string ready = files.File("ready");
    const ScopedEnv readyEnv("VONNET_FAKE_DECODER_READY", ready);
    const std::string enciphered = files.Write("e.dat", "enciphered");

    const pid_t child = ::fork();
    if (child == 0) {
        DecoderSettings decoder;
        decoder.libraryPath = VONNET_FAKE_DECODER_LIBRARY;
        SettingsHistory history{decoder};
        history.TryLoad(enciphered);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    // The library has written the decoded form and waits: the child is killed there.
    const bool waiting = AppearsWithin(ready, std::chrono::seconds(20));
    const std::vector<std::string> open = OpenFilesOf(child);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(waiting) << "the library never started writing";
    EXPECT_TRUE(WIFSIGNALED(status));

    // While it waited, the decoded form was a memory file, and no descriptor led into a
    // folder of the test.
    EXPECT_NE(std::find(open.begin(), open.end(), "/memfd:vonnet-plain (deleted)"), open.end());
    for (const std::string& target : open) {
        EXPECT_FALSE(target.starts_with(temp.path().string())) << target;
        EXPECT_FALSE(target.starts_with(files.path().string())) << target;
    }
    // Nothing was left: the temporary folder is empty, and beside the history is only the
    // library's sign that it was ready.
    EXPECT_TRUE(FilesUnder(temp.path()).empty());
    const std::vector<std::filesystem::path> left = FilesUnder(files.path());
    EXPECT_EQ(left.size(), 2u);
    for (const auto& file : left) {
        EXPECT_FALSE(HoldsSecret(file)) << file;
    }
}

}  // namespace
}  // namespace vonnet
