// Writing a file whole or not at all, and never where it was not asked to write.
#include "core/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace vonnet::platform {
namespace {

namespace fs = std::filesystem;

// Byte i is i * 7 + 1 cut to eight bits: 1, 8, 15 and so on, with i = 37 giving 260, stored as 4.
// As 7 is odd, 256 bytes in a row hold each value once, so the longer contents here include zero
// bytes and line ends, which a write in text mode or one that stops at a zero would spoil.
std::vector<std::uint8_t> BytesOf(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return bytes;
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so a
// comparison with known text also shows that the file exists.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists one level without descending. Hidden names are included, so a temporary file left beside
// the target shows up whatever it is called, and the set makes the order of the folder irrelevant.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The other options keep their defaults; a case that needs keepApart sets it on the returned
// value.
AtomicWriteOptions Replacing(bool replace) {
    AtomicWriteOptions options;
    options.replace = replace;
    return options;
}

// Follows links and keeps only the nine permission bits, without the file type. A failed stat is
// recorded as a test failure and the zeroed struct then gives 0.
std::uint32_t PermissionsOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return static_cast<std::uint32_t>(info.st_mode & 0777);
}

TEST(AtomicFile, WritesANewFileWithTheUmasksPermissionsAndNothingElse) {
    test::TempDir dir;
    const std::string target = dir.File("out.dat");
    const std::vector<std::uint8_t> bytes = BytesOf(5000);
    // With this mask a file asked for with 0666 ends up as 0666 & ~027 = 0640, the value expected
    // below. The mask belongs to the whole process, so the former one is put back straight after
    // the write, before an ASSERT can leave the test.
    const mode_t former = ::umask(027);
    const WriteResult result = WriteFileAtomically(target, bytes, {});
    ::umask(former);
    ASSERT_EQ(result.outcome, WriteOutcome::Written) << result.error;
    EXPECT_EQ(Contents(target), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(PermissionsOf(target), 0640u);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"out.dat"});
}

TEST(AtomicFile, ReplacingKeepsTheReplacedFilesPermissions) {
    test::TempDir dir;
    const std::string target = dir.Write("out.dat", "old contents");
    // 0604 is a mode the usual masks do not produce (022 would give 0644), so finding it after the
    // write shows it was taken from the old file. chmod is not subject to the mask, so the mode is
    // set exactly.
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    const std::vector<std::uint8_t> bytes = BytesOf(300);
    ASSERT_EQ(WriteFileAtomically(target, bytes, Replacing(true)).outcome, WriteOutcome::Written);
    EXPECT_EQ(Contents(target), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(PermissionsOf(target), 0604u);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"out.dat"});
}

// Each case puts something at the target name; the write is refused for what it finds and
// neither the target nor anything it leads to changes.
TEST(AtomicFile, RefusesWhatIsAtTheTargetAndChangesNothing) {
    // The text in what selects the setup below; outcome is expected both from the check alone and
    // from the write itself.
    struct Case {
        const char* what;
        bool replace;
        WriteOutcome outcome;
    };
    // Only the plain file is refused because replace is off. A link is refused with either
    // setting, and the other cases have replace on, so permission to replace does not lift those
    // refusals.
    for (const Case& c : {Case{"file", false, WriteOutcome::TargetExists},
                          Case{"link", true, WriteOutcome::TargetIsLink},
                          Case{"link", false, WriteOutcome::TargetIsLink},
                          Case{"dangling link", true, WriteOutcome::TargetIsLink},
                          Case{"folder", true, WriteOutcome::TargetNotRegular},
                          Case{"fifo", true, WriteOutcome::TargetNotRegular},
                          Case{"kept apart", true, WriteOutcome::TargetKeptApart},
                          Case{"hard link to kept apart", true, WriteOutcome::TargetKeptApart}}) {
        const std::string what = c.what;
        test::TempDir dir;
        const std::string kept = dir.Write("kept.dat", "the input");
        const std::string target = dir.File("out.dat");
        AtomicWriteOptions options = Replacing(c.replace);
        // Taken before the target is created. In the link cases the target leads to this very
        // file, yet TargetIsLink is expected: the link is reported ahead of the kept-apart file
        // behind it.
        options.keepApart = StatusOf(kept, Links::Follow);
        if (what == "file") {
            dir.Write("out.dat", "already here");
        } else if (what == "link") {
            fs::create_symlink(kept, target);
        } else if (what == "dangling link") {
            fs::create_symlink(dir.File("nowhere.dat"), target);
        } else if (what == "folder") {
            fs::create_directory(target);
        } else if (what == "fifo") {
            // Opening a fifo to write would normally wait for a reader, and there is none here, so
            // the kind has to be known before an open that can block.
            ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
        } else if (what == "kept apart") {
            // Here the target itself is the file to keep apart, in place of kept.dat.
            options.keepApart = StatusOf(dir.Write("out.dat", "the input"), Links::Follow);
        } else {
            // A second name for the same file: comparing paths would miss it, comparing the
            // identity held in the status does not.
            fs::create_hard_link(kept, target);
        }
        // Taken after the setup, so it includes the target where one was made and any further name
        // is something the write left.
        const std::set<std::string> before = Names(dir.path());

        // The check has to give the same answer as the write, so a caller can learn of a refusal
        // before it has produced the bytes.
        EXPECT_EQ(CheckWriteTarget(target, options).outcome, c.outcome) << what;
        const WriteResult result = WriteFileAtomically(target, BytesOf(64), options);
        EXPECT_EQ(result.outcome, c.outcome) << what;
        EXPECT_EQ(Names(dir.path()), before) << what;
        // Catches a write that went through the symbolic or hard link.
        EXPECT_EQ(Contents(kept), "the input") << what;
        if (what == "file") {
            EXPECT_EQ(Contents(target), "already here");
        }
    }
}

// From the check alone, Written means that nothing stands in the way; no file has been written at
// that point.
TEST(AtomicFile, AFreeTargetOrAReplaceableOneIsNoRefusal) {
    test::TempDir dir;
    EXPECT_EQ(CheckWriteTarget(dir.File("new.dat"), {}).outcome, WriteOutcome::Written);
    const std::string existing = dir.Write("old.dat", "x");
    EXPECT_EQ(CheckWriteTarget(existing, Replacing(true)).outcome, WriteOutcome::Written);
}

TEST(AtomicFile, AFolderThatIsMissingFailsWithItsReason) {
    test::TempDir dir;
    const WriteResult result = WriteFileAtomically(dir.File("no/such/out.dat"), BytesOf(10), {});
    EXPECT_EQ(result.outcome, WriteOutcome::Failed);
    EXPECT_EQ(result.error, ENOENT);
    // The missing parent folders are not created on the way to the failure.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The write stops at 1 KiB, as on a disk that fills up: no partial file is left, and a file
// that was to be replaced keeps what it held.
TEST(AtomicFile, AWriteThatFailsHalfWayLeavesNothingBehind) {
    // Without replace the folder starts empty and must end empty; with it, the old file must be
    // the one name before and after.
    for (const bool replace : {false, true}) {
        test::TempDir dir;
        const std::string target = dir.File("out.dat");
        if (replace) {
            dir.Write("out.dat", "the old file");
        }
        const std::set<std::string> before = Names(dir.path());
        // 4096 bytes cross the limit of 1024, so the write fails with EFBIG. The lambda reports
        // through one int: the error number if the write failed, 0 for any other outcome, so an
        // unexpected success cannot pass as EFBIG.
        const int status = test::RunWithFileSizeLimit(1024, [&] {
            const WriteResult result =
                WriteFileAtomically(target, BytesOf(4096), Replacing(replace));
            return result.outcome == WriteOutcome::Failed ? result.error : 0;
        });
        EXPECT_EQ(status, EFBIG) << replace;
        EXPECT_EQ(Names(dir.path()), before) << replace;
        if (replace) {
            EXPECT_EQ(Contents(target), "the old file");
        }
        // The same write without the limit succeeds: the limit was what failed it.
        EXPECT_EQ(WriteFileAtomically(target, BytesOf(4096), Replacing(true)).outcome,
                  WriteOutcome::Written);
        EXPECT_EQ(fs::file_size(target), 4096u);
    }
}

// The fifo has no writer, so an ordinary open for reading would hang the test. A path that runs
// through a regular file counts as Missing too, although the system reports that differently from
// a name that is absent.
TEST(FileStatus, TellsWhatIsThereWithoutOpeningIt) {
    test::TempDir dir;
    const std::string file = dir.Write("file", "x");
    const std::string link = dir.File("link");
    fs::create_symlink(file, link);
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        Links links;
        FileKind kind;
    };
    for (const Case& c : {Case{file, Links::Follow, FileKind::Regular},
                          Case{link, Links::Follow, FileKind::Regular},
                          Case{link, Links::DoNotFollow, FileKind::SymbolicLink},
                          Case{fifo, Links::Follow, FileKind::Other},
                          Case{"/dev/null", Links::Follow, FileKind::Other},
                          Case{dir.path().string(), Links::Follow, FileKind::Folder},
                          Case{dir.File("none"), Links::Follow, FileKind::Missing},
                          Case{file + "/under-a-file", Links::Follow, FileKind::Missing},
                          Case{"", Links::Follow, FileKind::Missing}}) {
        EXPECT_EQ(StatusOf(c.path, c.links).kind, c.kind) << c.path;
    }
    // Followed, the link and its target are one file; not followed, the link is a file of its own.
    EXPECT_TRUE(StatusOf(link, Links::Follow).SameFileAs(StatusOf(file, Links::Follow)));
    EXPECT_FALSE(StatusOf(link, Links::DoNotFollow).SameFileAs(StatusOf(file, Links::Follow)));
    // Two missing paths are not the same file, so a status of nothing never matches another.
    EXPECT_FALSE(StatusOf(dir.File("none"), Links::Follow)
                     .SameFileAs(StatusOf(dir.File("other"), Links::Follow)));
}

TEST(FileStatus, ReadsARegularFileWholeAndRefusesEverythingElseAtOnce) {
    test::TempDir dir;
    const std::string file = dir.Write("file", std::string(40000, 'h'));
    // The limit is inclusive: 40000 bytes pass with a limit of 40000 and are refused with 39999
    // below.
    const FileContent content = ReadRegularFile(file, 40000);
    EXPECT_EQ(content.error, 0);
    EXPECT_EQ(content.bytes.size(), 40000u);
    // The status returned with the bytes identifies the file they came from, so it can be compared
    // with another file's status later.
    EXPECT_TRUE(content.status.SameFileAs(StatusOf(file, Links::Follow)));

    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t limit;
        int error;
    };
    // The fifo would keep a reader waiting and /dev/zero never ends, so both must be refused by
    // kind and not by reading up to the limit. A folder gives EINVAL like them, not an error of
    // its own.
    for (const Case& c :
         {Case{file, 39999, EFBIG}, Case{fifo, 100, EINVAL}, Case{"/dev/zero", 100, EINVAL},
          Case{dir.path().string(), 100, EINVAL}, Case{dir.File("none"), 100, ENOENT}}) {
        const FileContent refused = ReadRegularFile(c.path, c.limit);
        EXPECT_EQ(refused.error, c.error) << c.path;
        // No partial content comes with an error, not even for the file that is a single byte
        // over.
        EXPECT_TRUE(refused.bytes.empty()) << c.path;
    }
    EXPECT_EQ(ErrorText(ENOSPC), "No space left on device");
}

}  // namespace
}  // namespace vonnet::platform
