// Appending whole lines and making the private folder they live in, and what each refuses.
#include "core/platform/AppendFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace vonnet::platform {
namespace {

namespace fs = std::filesystem;

// The result is a view into text, not a copy. Passing a temporary is fine within a single call,
// since it lives to the end of that full expression, but the span must not be kept longer.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Contents(const std::string& path) {
    // A file that cannot be opened reads as an empty string, with no error of its own.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t ModeOf(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself and not at its target. If it fails, the check is recorded and
    // the zeroed struct makes the result 0.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return static_cast<std::uint32_t>(info.st_mode & 07777);
}

TEST(AppendFile, AddsAtTheEndOfAFileMadePrivate) {
    const test::TempDir dir;
    // With an empty umask the file gets exactly the mode asked for at creation; a strict umask
    // could hide a mode that is too wide. The setting belongs to the whole process, so it is put
    // back afterwards.
    const mode_t old = ::umask(0);
    const std::string path = dir.File("log");
    const AppendResult first = AppendWhole(path, BytesOf("one\n"));
    const AppendResult second = AppendWhole(path, BytesOf("two\n"));
    ::umask(old);
    EXPECT_EQ(first.outcome, AppendOutcome::Appended);
    EXPECT_EQ(second.outcome, AppendOutcome::Appended);
    EXPECT_EQ(Contents(path), "one\ntwo\n");
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(AppendFile, RefusesLinksAndWhatIsNoRegularFile) {
    const test::TempDir dir;
    const std::string target = dir.Write("target", "kept");
    fs::create_symlink(target, dir.path() / "link");
    fs::create_symlink(dir.File("none"), dir.path() / "dangling");
    fs::create_directory(dir.path() / "folder");
    // Opening a fifo for writing alone normally blocks until a reader appears, and there is none
    // here, so the refusal must come without such a wait.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(AppendWhole(dir.File("link"), BytesOf("x")).outcome, AppendOutcome::IsLink);
    EXPECT_EQ(AppendWhole(dir.File("dangling"), BytesOf("x")).outcome, AppendOutcome::IsLink);
    EXPECT_EQ(AppendWhole(dir.File("folder"), BytesOf("x")).outcome, AppendOutcome::NotRegular);
    EXPECT_EQ(AppendWhole(dir.File("fifo"), BytesOf("x")).outcome, AppendOutcome::NotRegular);
    EXPECT_EQ(AppendWhole("/dev/null", BytesOf("x")).outcome, AppendOutcome::NotRegular);
    const AppendResult missing = AppendWhole(dir.File("no/such/folder/log"), BytesOf("x"));
    EXPECT_EQ(missing.outcome, AppendOutcome::Failed);
    // Appending may create the file but not the folders above it.
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(Contents(target), "kept");
    // An open that follows the dangling link and creates what is absent would have made this file.
    EXPECT_FALSE(fs::exists(dir.path() / "none"));
}

TEST(AppendFile, AShortWriteSaysHowMuchWentOut) {
    const test::TempDir dir;
    const std::string path = dir.Write("log", "12345");
    // The file holds 5 bytes and the limit is 8, so 3 of the 7 bytes fit. The lambda folds its
    // checks into 0 or 1, and that number is what the test compares.
    const int status = test::RunWithFileSizeLimit(8, [&] {
        const AppendResult result = AppendWhole(path, BytesOf("abcdef\n"));
        return result.outcome == AppendOutcome::Short && result.written == 3 ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    // The part that went out stays in the file; it is not rolled back.
    EXPECT_EQ(Contents(path), "12345abc");
    // Nothing at all fits: the error of the write.
    const int full = test::RunWithFileSizeLimit(8, [&] {
        // The file now stands at the limit of 8 bytes, so no byte can be written and the outcome
        // is Failed with EFBIG, not Short with a count of zero.
        const AppendResult result = AppendWhole(path, BytesOf("d\n"));
        return result.outcome == AppendOutcome::Failed && result.error == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(full, 0);
}

TEST(PrivateFolder, MakesTheFolderAndThoseAboveItPrivate) {
    const test::TempDir dir;
    const mode_t old = ::umask(0);
    const FolderResult made = MakePrivateFolder(dir.File("a/b/c"));
    // The folder exists by now, and an existing folder also counts as Ready.
    const FolderResult again = MakePrivateFolder(dir.File("a/b/c"));
    ::umask(old);
    EXPECT_EQ(made.outcome, FolderOutcome::Ready);
    EXPECT_EQ(again.outcome, FolderOutcome::Ready);
    for (const char* folder : {"a", "a/b", "a/b/c"}) {
        // Each level made on the way must be private, not just the last one.
        EXPECT_EQ(ModeOf(dir.File(folder)), 0700u) << folder;
    }
    // A folder above may be reached through a link.
    fs::create_directory_symlink(dir.File("a"), dir.path() / "via");
    EXPECT_EQ(MakePrivateFolder(dir.File("via/b/d")).outcome, FolderOutcome::Ready);
    // The link via leads to a, so the new folder d appears under the real a/b.
    EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/d"));
    // A trailing slash does not count as a further, empty part.
    EXPECT_EQ(MakePrivateFolder(dir.File("a/b/c/")).outcome, FolderOutcome::Ready);
}

TEST(PrivateFolder, NamesThePartAtFault) {
    const test::TempDir dir;
    dir.Write("file", "");
    fs::create_directory(dir.path() / "real");
    fs::create_directory_symlink(dir.File("real"), dir.path() / "link");
    struct Case {
        std::string folder;
        FolderOutcome outcome;
        std::string path;
    };
    // The reported path is the part that stopped the walk: for file/x/y it is file, not the full
    // path asked for. A link as the last part is refused even though it leads to a real folder,
    // unlike a link higher up.
    for (const Case& c : {Case{dir.File("file"), FolderOutcome::NotAFolder, dir.File("file")},
                          Case{dir.File("file/x/y"), FolderOutcome::NotAFolder, dir.File("file")},
                          Case{dir.File("link"), FolderOutcome::IsLink, dir.File("link")},
                          Case{"/dev/null/x", FolderOutcome::NotAFolder, "/dev/null"}}) {
        const FolderResult result = MakePrivateFolder(c.folder);
        EXPECT_EQ(result.outcome, c.outcome) << c.folder;
        EXPECT_EQ(result.path, c.path) << c.folder;
    }
}

}  // namespace
}  // namespace vonnet::platform
