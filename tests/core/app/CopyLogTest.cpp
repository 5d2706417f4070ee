// The copy log: where it is, what appending a record makes and refuses, that programs
// appending at once keep their lines whole, and that reading passes over what is no
// record without losing the rest.
#include "core/app/CopyLog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/JsonText.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Binary, so the bytes are compared as they are. A file that cannot be opened gives an empty
// string, which makes an empty result no proof that the file exists.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line break at the end adds no empty line, and a last line without a break still counts. Two
// records, each with its break, give two lines.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Uses lstat, so a link is judged by itself and not by its target. The mask keeps the nine
// permission bits and drops the file type. If the call fails, the check reports it and the zeroed
// struct gives 0.
std::uint32_t PermissionsOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return static_cast<std::uint32_t>(info.st_mode & 0777);
}

// The umask of the test alone.
class ScopedUmask {
  public:
    // umask sets the new mask and returns the old one in a single call, which the destructor puts
    // back. The mask belongs to the whole process, so threads creating files meanwhile would be
    // affected too.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    // Not copyable, as a copy would restore the mask a second time, perhaps in the middle of
    // another scope.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t old_;
};

// A record told apart by its unit serial and its failure text.
CopyRecord Numbered(std::uint32_t writer, std::uint32_t number, std::size_t textBytes = 40) {
    // The same arguments give the same record, times included, because no clock is read. The tests
    // rely on this when they build a record again and compare its JSON with a line of the log byte
    // by byte.
    CopyRecord record;
    record.kind = RecordKind::Copy;
    // The writer in the serial's top byte, the record's number below it.
    record.unit = RecordedUnit{writer << 24 | number, "LX-900AW"};
    record.start = RecordTime{std::chrono::milliseconds{1798970400000 + number}};
    record.end = record.start;
    record.outcome = RecordOutcome::Failed;
    // Writer 1 fills the text with 'b' and writer 2 with 'c', so pieces of two writers mixed in
    // one line can be told apart.
    record.failure = RecordedFailure{"WSETF", static_cast<std::int32_t>(number),
                                     std::string(textBytes, static_cast<char>('a' + writer))};
    return record;
}

ProgramEnvironment Environment(std::string stateHome, std::string home) {
    ProgramEnvironment environment;
    environment.stateHome = std::move(stateHome);
    environment.language.home = std::move(home);
    return environment;
}

TEST(CopyLogPath, StateHomeWhenAbsoluteElseHome) {
    // An empty path means that there is no place for the log; AppendCopyLog answers it with a
    // warning. The other cases pin the joining of parts: a slash at the end is not doubled, and
    // "/" alone gives "/vonnet".
    struct Case {
        const char* stateHome;
        const char* home;
        const char* path;
    };
    for (const Case& c : std::vector<Case>{
             {"/var/state", "/home/u", "/var/state/vonnet/log.jsonl"},
             {"/var/state/", "/home/u", "/var/state/vonnet/log.jsonl"},
             {"/", "/home/u", "/vonnet/log.jsonl"},
             {"", "/home/u", "/home/u/.local/state/vonnet/log.jsonl"},
             {"", "/home/u/", "/home/u/.local/state/vonnet/log.jsonl"},
             // A relative XDG_STATE_HOME is ignored, as the XDG rules say.
             {"state", "/home/u", "/home/u/.local/state/vonnet/log.jsonl"},
             {"./state", "/home/u", "/home/u/.local/state/vonnet/log.jsonl"},
             {"/var/state", "", "/var/state/vonnet/log.jsonl"},
             {"state", "", ""},
             {"", "", ""},
         }) {
        EXPECT_EQ(CopyLogPath(Environment(c.stateHome, c.home)), c.path)
            << "'" << c.stateHome << "' '" << c.home << "'";
    }
}

TEST(AppendCopyLog, MakesThePrivateFoldersAndAddsOneLinePerRecord) {
    // With a mask of 022, folders and files created with the usual modes would end up as 0755 and
    // 0644. The 0700 and 0600 below can therefore only come from modes that the code asks for
    // itself.
    const ScopedUmask umask(022);
    const TempDir dir;
    // Neither "state" nor "state/deep" exists yet, so appending has to make three folders, and
    // each of them must be private, not just the last.
    const std::string path = CopyLogPath(Environment(dir.File("state/deep"), ""));
    ASSERT_EQ(AppendCopyLog(path, Numbered(1, 1)), std::nullopt);
    ASSERT_EQ(AppendCopyLog(path, Numbered(1, 2)), std::nullopt);
    EXPECT_EQ(PermissionsOf(dir.path() / "state"), 0700u);
    EXPECT_EQ(PermissionsOf(dir.path() / "state/deep"), 0700u);
    EXPECT_EQ(PermissionsOf(dir.path() / "state/deep/vonnet"), 0700u);
    EXPECT_EQ(PermissionsOf(path), 0600u);
    // One record is its JSON text and one line break, in the order of the calls, with nothing
    // before or between.
    EXPECT_EQ(Contents(path), DumpJsonText(CopyRecordJson(Numbered(1, 1))) + "\n" +
                                  DumpJsonText(CopyRecordJson(Numbered(1, 2))) + "\n");
}

TEST(AppendCopyLog, KeepsTheFoldersAndFileThatAreThere) {
    const ScopedUmask umask(022);
    const TempDir dir;
    fs::create_directories(dir.path() / "vonnet");
    // Set explicitly, because the mode given at creation is cut by the umask while this one is
    // taken as it is. 0750 and 0640 differ from the modes of new folders and files, so a change by
    // the code would show.
    fs::permissions(dir.path() / "vonnet", fs::perms(0750));
    const std::string path = dir.Write("vonnet/log.jsonl", "{\"kind\":\"copy\"}\n");
    fs::permissions(path, fs::perms(0640));
    ASSERT_EQ(AppendCopyLog(path, Numbered(1, 1)), std::nullopt);
    EXPECT_EQ(PermissionsOf(dir.path() / "vonnet"), 0750u);
    EXPECT_EQ(PermissionsOf(path), 0640u);
    EXPECT_EQ(LinesOf(Contents(path)).size(), 2u);
    EXPECT_EQ(LinesOf(Contents(path)).front(), "{\"kind\":\"copy\"}");
}

// Each refusal in words, and nothing written anywhere else.
TEST(AppendCopyLog, RefusesWhatIsNoPrivateFolderOrLogFile) {
    const TempDir dir;
    // Target of the links below. Its contents are checked after the loop to see whether a refused
    // append went through a link.
    const std::string elsewhere = dir.File("elsewhere");
    fs::create_directory(elsewhere);
    // arrange builds the obstacle and returns the path of the log, and warning gets that path to
    // form the expected text. The cases share one temporary folder and use names of their own, so
    // they do not disturb each other.
    struct Case {
        const char* what;
        std::function<std::string()> arrange;  // the log's path
        std::function<std::string(const std::string&)> warning;
    };
    const std::string prefix = "書き込みの記録を残せませんでした。";
    const std::vector<Case> cases = {
        {"no place", [] { return std::string(); },
         [&](const std::string&) {
             return prefix +
                    "XDG_STATE_HOME も HOME も設定されていないため、記録の場所がありません。";
         }},
        {"folder is a file",
         [&] {
             dir.Write("a-file", "x");
             return dir.File("a-file/log.jsonl");
         },
         [&](const std::string&) {
             return prefix + dir.File("a-file") + " はフォルダではありません。";
         }},
        {"folder above is a file",
         [&] {
             // The obstacle sits one level higher than in the case before: the folder "vonnet"
             // cannot be made inside a file. The warning has to name the file in the way, not the
             // folder that is missing.
             dir.Write("b-file", "x");
             return dir.File("b-file/vonnet/log.jsonl");
         },
         [&](const std::string&) {
             return prefix + dir.File("b-file") + " はフォルダではありません。";
         }},
        {"folder is a link",
         [&] {
             // The link leads to a real folder that could be written to, and is still refused.
             fs::create_directory_symlink(elsewhere, dir.path() / "c-link");
             return dir.File("c-link/log.jsonl");
         },
         [&](const std::string&) {
             return prefix + dir.File("c-link") + " はシンボリックリンクです。";
         }},
        {"file is a link",
         [&] {
             fs::create_directory(dir.path() / "d");
             dir.Write("elsewhere/target", "");
             fs::create_symlink(dir.File("elsewhere/target"), dir.path() / "d/log.jsonl");
             return dir.File("d/log.jsonl");
         },
         [&](const std::string& path) { return prefix + path + " はシンボリックリンクです。"; }},
        {"file is a dangling link",
         [&] {
             fs::create_directory(dir.path() / "e");
             // Opening a dangling link for creation would normally make its target, so a check for
             // an existing file is not enough here. The test later makes sure that
             // "elsewhere/none" did not come into being.
             fs::create_symlink(dir.File("elsewhere/none"), dir.path() / "e/log.jsonl");
             return dir.File("e/log.jsonl");
         },
         [&](const std::string& path) { return prefix + path + " はシンボリックリンクです。"; }},
        {"file is a folder",
         [&] {
             fs::create_directories(dir.path() / "f/log.jsonl");
             return dir.File("f/log.jsonl");
         },
         [&](const std::string& path) {
             return prefix + path + " は通常のファイルではありません。";
         }},
        {"file is a FIFO without reader",
         [&] {
             fs::create_directory(dir.path() / "g");
             // Opening a FIFO for writing blocks until a reader comes. An append that simply
             // opened the path would hang here instead of returning a warning.
             EXPECT_EQ(::mkfifo(dir.File("g/log.jsonl").c_str(), 0600), 0);
             return dir.File("g/log.jsonl");
         },
         [&](const std::string& path) {
             return prefix + path + " は通常のファイルではありません。";
         }},
    };
    for (const Case& c : cases) {
        const std::string path = c.arrange();
        EXPECT_EQ(AppendCopyLog(path, Numbered(1, 1)), c.warning(path)) << c.what;
    }
    // The target was created empty and has to stay so. The two checks after it cover the dangling
    // link and the linked folder.
    EXPECT_EQ(Contents(dir.File("elsewhere/target")), "");
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere/none"));
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere/log.jsonl"));
}

TEST(AppendCopyLog, AFolderThatCannotBeWrittenIsNamedWithTheSystemsWords) {
    // Root may write in spite of the permission bits, so the expected refusals would not come.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold for root";
    }
    const TempDir dir;
    fs::create_directory(dir.path() / "locked");
    // 0500 allows listing and entering the folder but not creating anything in it. Here the
    // subfolder cannot be made; in the second half the folder exists and it is the log file that
    // cannot be created, which has a wording of its own.
    fs::permissions(dir.path() / "locked", fs::perms(0500));
    EXPECT_EQ(AppendCopyLog(dir.File("locked/vonnet/log.jsonl"), Numbered(1, 1)),
              "書き込みの記録を残せませんでした。フォルダ " + dir.File("locked/vonnet") +
                  " を作れません（Permission denied）。");
    fs::create_directory(dir.path() / "ro");
    fs::permissions(dir.path() / "ro", fs::perms(0500));
    EXPECT_EQ(AppendCopyLog(dir.File("ro/log.jsonl"), Numbered(1, 1)),
              "書き込みの記録を残せませんでした。" + dir.File("ro/log.jsonl") +
                  " に書き込めません（Permission denied）。");
    // Gives back the write permission, without which nothing in these folders can be created or
    // removed. The checks above are EXPECTs, so a failed one does not keep the test from getting
    // here.
    fs::permissions(dir.path() / "locked", fs::perms(0700));
    fs::permissions(dir.path() / "ro", fs::perms(0700));
}

// A disk that fills up mid-line: the warning says how much of the line went out.
TEST(AppendCopyLog, AShortWriteIsAWarning) {
    const TempDir dir;
    // The file already has 100 bytes and the limit is 120, so exactly 20 bytes of the new line
    // fit, whatever its length. That is the 20 in the expected warning.
    const std::string path = dir.Write("log.jsonl", std::string(100, '\n'));
    const CopyRecord record = Numbered(1, 1);
    // One more than the JSON text, because the line break is part of what has to be written.
    const std::size_t size = DumpJsonText(CopyRecordJson(record)).size() + 1;
    const std::string expected = "書き込みの記録は " + path +
                                 " に途中までしか書けませんでした（20 / " + std::to_string(size) +
                                 " バイト）。";
    // The comparison comes back as a status, 0 for the expected warning, so the check itself is
    // made after the limited run.
    const int status = test::RunWithFileSizeLimit(120, [&] {
        const std::optional<std::string> warning = AppendCopyLog(path, record);
        return warning == expected ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    // The 20 bytes that went out remain in the file; a short write is reported, not undone.
    EXPECT_EQ(Contents(path).size(), 120u);
}

// Records long enough that a write in parts would show: every line is one whole record.
void ExpectWholeLines(const std::string& path, std::uint32_t writers, std::uint32_t each) {
    // With 2 writers of 200 records, 400 lines must give 400 different serials. A record written
    // twice in place of another would keep the number of lines but leave the set smaller.
    std::set<std::uint32_t> serials;
    const std::vector<std::string> lines = LinesOf(Contents(path));
    ASSERT_EQ(lines.size(), writers * each);
    for (const std::string& line : lines) {
        const std::optional<LoggedCopy> copy = ParseCopyLogLine(line);
        ASSERT_TRUE(copy.has_value()) << line.substr(0, 200);
        ASSERT_TRUE(copy->unitSerial.has_value());
        // Takes the serial apart the way Numbered put it together: the top byte is the writer, the
        // lower 24 bits the number.
        const std::uint32_t writer = *copy->unitSerial >> 24;
        const std::uint32_t number = *copy->unitSerial & 0xFFFFFF;
        // Rebuilds the record and compares the complete line. The 8000 must match the text length
        // the writers use, or each line would differ.
        EXPECT_EQ(line, DumpJsonText(CopyRecordJson(Numbered(writer, number, 8000))));
        serials.insert(*copy->unitSerial);
    }
    EXPECT_EQ(serials.size(), writers * each);
}

TEST(AppendCopyLog, TwoProcessesAppendingAtOnceKeepTheirLinesWhole) {
    const TempDir dir;
    // The folder does not exist yet, so the writers also compete in creating it, and finding it
    // just made by the other must not count as a failure.
    const std::string path = dir.File("vonnet/log.jsonl");
    std::vector<pid_t> children;
    for (std::uint32_t writer = 1; writer <= 2; ++writer) {
        const pid_t child = ::fork();
        if (child == 0) {
            // A failed check in the child would not reach the parent's test result, so failures
            // are counted and passed on as the exit status. The child leaves through _exit, which
            // runs no destructors; otherwise its copy of the temporary folder object could act
            // while others still write.
            int failures = 0;
            for (std::uint32_t number = 1; number <= 200; ++number) {
                failures += AppendCopyLog(path, Numbered(writer, number, 8000)) ? 1 : 0;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        // Only the parent gets here; a failed fork returns -1 and ends the test.
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = -1;
        // Both children must have ended before the log is read, or the count of lines could come
        // out too low.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ExpectWholeLines(path, 2, 200);
}

// Threads are a case of their own. Record locks taken with fcntl, for example, belong to the
// process and do not hold its threads apart, so a way of locking that works between processes may
// not be enough here.
TEST(AppendCopyLog, TwoThreadsAppendingAtOnceKeepTheirLinesWhole) {
    const TempDir dir;
    const std::string path = dir.File("vonnet/log.jsonl");
    std::vector<std::thread> threads;
    // Each thread touches its own element, so the counters need no lock. They are read only after
    // the threads have been joined.
    std::vector<int> failures(2, 0);
    for (std::uint32_t writer = 1; writer <= 2; ++writer) {
        // writer is captured by value, since the loop goes on changing it while the thread runs.
        threads.emplace_back([&, writer] {
            for (std::uint32_t number = 1; number <= 200; ++number) {
                failures[writer - 1] += AppendCopyLog(path, Numbered(writer, number, 8000)) ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, (std::vector<int>{0, 0}));
    ExpectWholeLines(path, 2, 200);
}

TEST(ParseCopyLogLine, TakesWhatTheListsShowFromAnyObject) {
    const std::optional<LoggedCopy> full = ParseCopyLogLine(
        R"({"kind":"copy","program":"vonnet","history":{"path":"/h/倉庫.dat","sha256":"","model":"LX-900AW","serial":"50A03A7C"},)"
        R"("unit":{"serial":"50a00001","model":"LX-900AW"},"start":"2027-01-04T10:00:00.123Z","end":"2027-01-04T10:00:01.000Z",)"
        R"("steps":[],"verification":null,"change":null,"outcome":"failed","reason":"preflight","failure":{"command":null,"code":8208,"text":"t"}})");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->kind, "copy");
    EXPECT_EQ(full->outcome, "failed");
    EXPECT_EQ(full->reason, "preflight");
    // The serial is given in small letters and is read as the same number.
    EXPECT_EQ(full->unitSerial, 0x50A00001u);
    EXPECT_EQ(full->unitModel, "LX-900AW");
    EXPECT_EQ(full->historyPath, "/h/倉庫.dat");
    EXPECT_EQ(full->failureCode, 8208);
    EXPECT_EQ(full->start, RecordTime{std::chrono::milliseconds{1799056800123}});

    // Parts missing, null or of another type are empty; the line is kept as it was.
    const std::string odd =
        R"({"kind":7,"unit":{"serial":"50A0001"},"history":null,"start":"yesterday","reason":null,"failure":{"code":"8208"}})";
    const std::optional<LoggedCopy> empty = ParseCopyLogLine(odd);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->line, odd);
    EXPECT_EQ(empty->kind, "");
    EXPECT_EQ(empty->unitSerial, std::nullopt);
    EXPECT_EQ(empty->historyPath, "");
    EXPECT_EQ(empty->start, std::nullopt);
    EXPECT_EQ(empty->reason, "");
    EXPECT_EQ(empty->failureCode, std::nullopt);
    // A code is taken as the number it is, unless it is beyond any code of a record.
    EXPECT_EQ(ParseCopyLogLine(R"({"failure":{"code":-2147483648}})")->failureCode, -2147483648);
    EXPECT_EQ(ParseCopyLogLine(R"({"failure":{"code":18446744073709551615}})")->failureCode,
              std::nullopt);
    EXPECT_EQ(ParseCopyLogLine(R"({"failure":{"code":20000.0}})")->failureCode, std::nullopt);
    EXPECT_TRUE(ParseCopyLogLine("{}").has_value());
    // Blanks around the object are allowed, and an array in place of the unit is treated as a
    // wrong type, not as a broken line.
    EXPECT_TRUE(ParseCopyLogLine(" {\"unit\":[]} ").has_value());
}

// Among the refused lines are an object cut short, a second object after the first, and bytes that
// are not valid UTF-8. The object with 70 arrays inside is 71 levels deep and over the limit; the
// 200000 brackets must be turned down without recursion using up the stack.
TEST(ParseCopyLogLine, RefusesWhatIsNoJsonObject) {
    for (const std::string& line :
         {std::string(), std::string("not json"), std::string("[1,2]"), std::string("\"copy\""),
          std::string("42"), std::string("null"), std::string("{\"kind\":\"copy\""),
          std::string("{\"kind\":\"copy\"} {}"), std::string("{\"kind\":\"\xC0\xAF\"}"),
          std::string("{\"a\":") + std::string(70, '[') + std::string(70, ']') + "}",
          std::string(200000, '[') + std::string(200000, ']')}) {
        EXPECT_EQ(ParseCopyLogLine(line), std::nullopt) << line.substr(0, 60);
    }
    // Nested as deep as a record may be, and brackets inside texts count for nothing.
    EXPECT_TRUE(ParseCopyLogLine("{\"a\":" + std::string(62, '[') + std::string(62, ']') + "}"));
    // The escaped quote must not end the text, so a count of nesting has to follow the escapes as
    // well as the quotes.
    EXPECT_TRUE(ParseCopyLogLine("{\"a\":\"" + std::string(100, '[') + "\\\"\"}"));
}

// Collects the kinds in the order the reader hands the records over. reading is overwritten by
// each call, so one variable can serve several logs in turn.
std::vector<std::string> KindsRead(const std::string& path, CopyLogReading& reading) {
    std::vector<std::string> kinds;
    reading = ReadCopyLog(path, [&](LoggedCopy&& copy) { kinds.push_back(copy.kind); });
    return kinds;
}

TEST(ReadCopyLog, PassesOverWhatIsNoRecordAndKeepsTheRest) {
    const TempDir dir;
    const std::string padding = std::string(kMaxCopyLogLineBytes, 'x');
    // {"kind":"k","p":"..."} exactly at the limit, and one byte over it.
    const std::string atLimit =
        "{\"kind\":\"at-limit\",\"p\":\"" + padding.substr(0, kMaxCopyLogLineBytes - 26) + "\"}";
    // The text around the padding is 26 bytes long, which brings the line exactly to the limit. In
    // overLimit it is 22 bytes, with the padding cut by 21, so that line is one byte too long. The
    // line break is not counted.
    ASSERT_EQ(atLimit.size(), kMaxCopyLogLineBytes);
    const std::string overLimit =
        "{\"kind\":\"over\",\"p\":\"" + padding.substr(0, kMaxCopyLogLineBytes - 21) + "\"}";
    ASSERT_EQ(overLimit.size(), kMaxCopyLogLineBytes + 1);
    // Nine lines, with the valid ones placed between the bad ones. "after" directly follows the
    // overlong line, so the reader has to skip to that line's break and go on from there.
    const std::string path = dir.Write(
        "log.jsonl", DumpJsonText(CopyRecordJson(Numbered(1, 1))) + "\nnot json\n[1]\n\n" +
                         overLimit + "\n{\"kind\":\"after\"}\n" + atLimit +
                         "\n{\"kind\":\"\xFF\"}\n{\"kind\":\"last, no line break\"}");
    CopyLogReading reading;
    EXPECT_EQ(KindsRead(path, reading),
              (std::vector<std::string>{"copy", "after", "at-limit", "last, no line break"}));
    EXPECT_EQ(reading.status, CopyLogReading::Status::Read);
    EXPECT_EQ(reading.records, 4u);
    // The five are "not json", "[1]", the empty line, the overlong one and the one with the byte
    // 0xFF. An empty line counts as unreadable too.
    EXPECT_EQ(reading.unreadable, 5u);
    EXPECT_EQ(reading.problem, "");
}

TEST(ReadCopyLog, AMissingLogIsEmptyAndAnythingButARegularFileIsRefused) {
    const TempDir dir;
    CopyLogReading reading;
    // The folder is missing as well as the file. This is what a first start looks like, so it has
    // a status of its own and no problem text.
    EXPECT_TRUE(KindsRead(dir.File("none/log.jsonl"), reading).empty());
    EXPECT_EQ(reading.status, CopyLogReading::Status::Missing);
    EXPECT_EQ(reading.problem, "");

    dir.Write("real.jsonl", "{\"kind\":\"copy\"}\n");
    // The link leads to a log that could be read, so the refusal is due to the link alone.
    fs::create_symlink(dir.File("real.jsonl"), dir.path() / "link.jsonl");
    fs::create_directory(dir.path() / "folder.jsonl");
    // Opening a FIFO for reading would wait for a writer, so the kind of file has to be found out
    // without a blocking open.
    ASSERT_EQ(::mkfifo(dir.File("fifo.jsonl").c_str(), 0600), 0);
    for (const auto& [name, problem] : std::vector<std::pair<std::string, std::string>>{
             {"link.jsonl", " はシンボリックリンクです。"},
             {"folder.jsonl", " は通常のファイルではありません。"},
             {"fifo.jsonl", " は通常のファイルではありません。"}}) {
        EXPECT_TRUE(KindsRead(dir.File(name), reading).empty()) << name;
        EXPECT_EQ(reading.status, CopyLogReading::Status::Refused) << name;
        EXPECT_EQ(reading.problem, "書き込みの記録 " + dir.File(name) + problem);
    }
}

}  // namespace
}  // namespace vonnet
