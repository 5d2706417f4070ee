// vonnet-cli encode: only a history is enciphered, the output is written whole or not at
// all, and nothing is overwritten that was not meant to be.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "tests/support/CliRun.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::CliResult;

// The name may hold a subfolder, as in "broken/no-setf.dat", since it is only joined to the
// samples folder with a slash.
std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// Reads in binary mode, so enciphered bytes come back unaltered. A file that cannot be opened
// gives an empty string, because the iterator of a failed stream already equals the end iterator.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name of the folder with what it is: a file's contents, a link's target.
std::map<std::string, std::string> Listing(const fs::path& folder) {
    // A map keyed by name makes two listings comparable: directory_iterator promises no order, and
    // the map sorts the entries.
    std::map<std::string, std::string> listing;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& path = entry.path();
        std::string what;
        // Links must be asked about first, since is_regular_file() follows them. Otherwise
        // link.dat would be listed with the text of old.dat, and a link replaced by a real file of
        // the same contents would go unnoticed.
        if (entry.is_symlink()) {
            what = "-> " + fs::read_symlink(path).string();
        } else if (entry.is_regular_file()) {
            // Short texts as they are; a history by its size and a hash, to keep failures short.
            const std::string contents = Contents(path.string());
            // "the old output", 14 bytes long, is listed as it stands. std::hash need not give the
            // same value in another run of the program, which does not matter here because
            // listings are compared only within one run.
            what = contents.size() <= 64 ? contents
                                         : std::to_string(contents.size()) + " bytes, hash " +
                                               std::to_string(std::hash<std::string>{}(contents));
        } else {
            // Folders and FIFOs are recorded by name alone, so a change inside a folder does not
            // show in the listing.
            what = "(other)";
        }
        listing[path.filename().string()] = what;
    }
    return listing;
}

// One command line that encode must refuse, without the word "encode" itself, which the helper
// puts in front.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;  // "@" starts a name in the case's folder
    std::string err;                // "@" likewise
};

// Each case makes a folder with the history in.dat and old.dat, adds what it needs and runs
// encode: refused with the exact message, nothing printed, and nothing in the folder changed.
void ExpectRefusedAndNothingChanged(const std::vector<RefusalCase>& cases) {
    // Each case gets a folder of its own, so whatever one run does to its files cannot affect the
    // next case.
    for (const RefusalCase& c : cases) {
        test::TempDir dir;
        const std::string root = dir.path().string() + "/";
        const auto named = [&](std::string text) {
            // The search goes on behind the inserted folder, so an "@" in the folder's own path is
            // not replaced again. With the root "/tmp/x/", "@sub/../in.dat" becomes
            // "/tmp/x/sub/../in.dat" and the search resumes at index 7.
            for (std::size_t at = text.find('@'); at != std::string::npos;
                 at = text.find('@', at + root.size())) {
                text.replace(at, 1, root);
            }
            return text;
        };
        fs::copy_file(Sample("LX-900NW.dat"), dir.File("in.dat"));
        dir.Write("old.dat", "the old output");
        // Link targets are relative and so resolve inside the case's folder. nowhere.dat is never
        // created here: a write through dangling.dat would make it, and the second listing would
        // show it.
        fs::create_symlink("old.dat", dir.File("link.dat"));
        fs::create_symlink("nowhere.dat", dir.File("dangling.dat"));
        // A hard link is the same file under a second name, so comparing paths, even resolved
        // ones, cannot reveal that it is the input.
        fs::create_hard_link(dir.File("in.dat"), dir.File("hard.dat"));
        fs::create_directory(dir.File("sub"));
        // Opening a FIFO normally blocks until the other end is opened too, so a command that
        // opened it before looking at its type could hang here instead of failing.
        ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
        // Taken once everything is set up and before the run, so that any later difference is the
        // command's doing.
        const auto before = Listing(dir.path());

        std::vector<std::string> args = {"encode"};
        for (const std::string& arg : c.args) {
            args.push_back(named(arg));
        }
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, kExitFailed) << c.name;
        EXPECT_EQ(run.err, named(c.err)) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(Listing(dir.path()), before) << c.name;
        // Checked apart from the listing, which would not show a temporary file left inside sub.
        EXPECT_TRUE(fs::is_empty(dir.File("sub"))) << c.name;
    }
}

TEST(Encode, RefusesAndLeavesEveryFileAsItWas) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // The trailing space belongs to the message: the number in brackets follows on the same line,
    // then the path on the next.
    const std::string loadFailed = "The settings history file could not be loaded. ";
    // Of the cases with an output that is already there, only the first goes without --force. The
    // others pass it to show that it lifts that one refusal and no other. The cases with a bad
    // input name @new.dat, which must not appear in the folder.
    ExpectRefusedAndNothingChanged({
        {"existing output",
         {"@in.dat", "@old.dat"},
         "vonnet-cli: @old.dat exists (--force replaces it)\n"},
        {"symbolic link",
         {"@in.dat", "@link.dat", "--force"},
         "vonnet-cli: @link.dat is a symbolic link; nothing is written through one\n"},
        {"dangling link",
         {"@in.dat", "@dangling.dat", "--force"},
         "vonnet-cli: @dangling.dat is a symbolic link; nothing is written through one\n"},
        {"its own input",
         {"@in.dat", "@in.dat", "--force"},
         "vonnet-cli: @in.dat is the same file as @in.dat\n"},
        {"its input by another name",
         {"@in.dat", "@sub/../in.dat", "--force"},
         "vonnet-cli: @sub/../in.dat is the same file as @in.dat\n"},
        {"its input by a hard link",
         {"@in.dat", "@hard.dat", "--force"},
         "vonnet-cli: @hard.dat is the same file as @in.dat\n"},
        {"a folder as output",
         {"@in.dat", "@sub", "--force"},
         "vonnet-cli: @sub is not a regular file\n"},
        {"a FIFO as output",
         {"@in.dat", "@fifo", "--force"},
         "vonnet-cli: @fifo is not a regular file\n"},
        {"a device as output",
         {"@in.dat", "/dev/null", "--force"},
         "vonnet-cli: /dev/null is not a regular file\n"},
        {"a FIFO as input", {"@fifo", "@new.dat"}, "vonnet-cli: @fifo is not a regular file\n"},
        {"a device as input",
         {"/dev/zero", "@new.dat"},
         "vonnet-cli: /dev/zero is not a regular file\n"},
        {"a folder as input", {"@sub", "@new.dat"}, "vonnet-cli: @sub is not a regular file\n"},
        {"no input", {"@none.dat", "@new.dat"}, "The file was not found.\n@none.dat\n"},
        {"XML without a table",
         {Sample("broken/no-setf.dat"), "@new.dat"},
         loadFailed + "(9231)\n" + Sample("broken/no-setf.dat") + "\n"},
        {"cut-off XML",
         {Sample("broken/truncated-xml.dat"), "@new.dat"},
         loadFailed + "(9231)\n" + Sample("broken/truncated-xml.dat") +
             "\nThe file has an error in section DTIM, which was read only in part; NETP was "
             "not read.\n"},
        {"not a history",
         {Sample("broken/not-a-history.dat"), "@new.dat"},
         loadFailed + "(9201)\n" + Sample("broken/not-a-history.dat") + "\n"},
        {"enciphered already",
         {Sample("LX-900NW-enciphered.dat"), "@new.dat"},
         "vonnet-cli: " + Sample("LX-900NW-enciphered.dat") + " is not a plain XML history\n"},
    });
}

// The built-in table's words for the same refusals, the history's loading messages among them.
TEST(Encode, RefusesInTheWordsOfTheBuiltInTable) {
    // No EnglishTexts is made in this test, so the same refusals are expected in Japanese. The
    // number of cases is smaller because the conditions themselves are covered by the English
    // test.
    ExpectRefusedAndNothingChanged({
        {"existing output",
         {"@in.dat", "@old.dat"},
         "vonnet-cli: @old.dat はすでにあります（--force で置き換えます）。\n"},
        {"symbolic link",
         {"@in.dat", "@link.dat", "--force"},
         "vonnet-cli: @link.dat はシンボリックリンクです。シンボリックリンクを通しては書き込み"
         "ません。\n"},
        {"its input by a hard link",
         {"@in.dat", "@hard.dat", "--force"},
         "vonnet-cli: @hard.dat は @in.dat と同じファイルです。\n"},
        {"a FIFO as input",
         {"@fifo", "@new.dat"},
         "vonnet-cli: @fifo は通常のファイルではありません。\n"},
        {"no input", {"@none.dat", "@new.dat"}, "ファイルが見つかりませんでした。\n@none.dat\n"},
        {"enciphered already",
         {Sample("LX-900NW-enciphered.dat"), "@new.dat"},
         "vonnet-cli: " + Sample("LX-900NW-enciphered.dat") +
             " は平文 XML の設定履歴ではありません。\n"},
    });
}

// The option stands before both names here and after them in other tests, so its place on the
// command line must not matter.
TEST(Encode, ForceReplacesAnExistingFileWithTheEncipheredForm) {
    test::TempDir dir;
    const std::string output = dir.Write("out.dat", "the old output");
    const CliResult run = Cli({"encode", "--force", Sample("LX-900DC.dat"), output});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // On success, standard output holds the path of the written file and nothing else.
    EXPECT_EQ(run.out, output + "\n");
    EXPECT_EQ(run.err, "");
    // Comparing what inspect prints for both files shows that the new contents decipher to the
    // same history, without fixing the enciphered bytes in the test.
    EXPECT_EQ(Cli({"inspect", output}).out, Cli({"inspect", Sample("LX-900DC.dat")}).out);
    EXPECT_EQ(Listing(dir.path()).size(), 1u);  // no temporary file left beside it
}

// The enciphered LX-900NW history is larger than 1 KiB; its write stops there, as on a disk
// that fills up, and leaves neither a partial output nor a damaged old one.
TEST(Encode, AWriteThatFailsAfterOneKibLeavesNoFile) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    test::TempDir dir;
    const std::string whole = dir.File("whole.dat");
    // A run without the limit comes first. It proves that the sample can be encoded and that its
    // output exceeds 1024 bytes; otherwise the limited runs below would have no reason to fail.
    ASSERT_EQ(Cli({"encode", Sample("LX-900NW.dat"), whole}).status, kExitOk);
    ASSERT_GT(fs::file_size(whole), 1024u);
    // Leaves the folder empty, so the first round compares against an empty listing.
    fs::remove(whole);

    // The order matters: the round without --force needs out.dat to be absent, and the second
    // round creates it. The other way round, the plain run would be refused because the file
    // exists, before any write was tried.
    for (const bool force : {false, true}) {
        const std::string output = dir.File("out.dat");
        if (force) {
            dir.Write("out.dat", "the old output");
        }
        const auto before = Listing(dir.path());
        std::vector<std::string> args = {"encode", Sample("LX-900NW.dat"), output};
        if (force) {
            args.push_back("--force");
        }
        // "File too large" is the system's own text for the error a write gets beyond the file
        // size limit.
        const std::string expected = "vonnet-cli: cannot write " + output + ": File too large\n";
        // 100: the child failed, but not with this message.
        const int status = test::RunWithFileSizeLimit(1024, [&] {
            // An expectation that failed inside the child would not count in this process, so the
            // comparison of both streams is folded into the exit status that the parent checks.
            const CliResult run = Cli(args);
            return run.err == expected && run.out.empty() ? run.status : 100;
        });
        EXPECT_EQ(status, kExitFailed) << force;
        // In the first round the folder must still be empty, in the second out.dat must still hold
        // its 14 old bytes. A leftover temporary file would fail either round.
        EXPECT_EQ(Listing(dir.path()), before) << force;
    }
}

TEST(Encode, CommandLine) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // Begins with a line break because it is appended directly to the one-line error.
    const std::string usage =
        "\nUsage: vonnet-cli encode IN OUT [--force]\nRun 'vonnet-cli encode --help' for more.\n";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // None of these files exists. Since the runs end with the usage status and not with a message
    // about a file, the arguments are judged before any file is looked at.
    for (const Case& c :
         {Case{{"encode"}, "IN is required"}, Case{{"encode", "a.dat"}, "OUT is required"},
          Case{{"encode", "a.dat", "b.dat", "c.dat"},
               "The following argument was not expected: c.dat"},
          Case{{"encode", "a.dat", "b.dat", "--forced"},
               "The following argument was not expected: --forced"}}) {
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.status, kExitUsage) << c.args.back();
        EXPECT_EQ(run.err, "vonnet-cli encode: " + c.error + usage) << c.args.back();
        EXPECT_EQ(run.out, "");
    }
    const CliResult help = Cli({"encode", "--help"});
    EXPECT_EQ(help.status, kExitOk);
    // Only the start and two fragments of the help are fixed, so the rest can be reworded freely.
    // The spacing between --force and its description is part of the match.
    EXPECT_TRUE(help.out.starts_with("Usage: vonnet-cli encode IN OUT [--force]\n")) << help.out;
    EXPECT_NE(help.out.find("replaced only with --force"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  --force                 replace an existing OUT\n"),
              std::string::npos)
        << help.out;
}

// OUT "-" is standard output: the same bytes a file gets, nothing else there, no file "-".
TEST(Encode, DashWritesTheEncipheredFormToStandardOutput) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    test::TempDir dir;
    const std::string file = dir.File("copy.dat");
    // The file written here is the reference for the bytes on standard output, and it stays in
    // place for the last check of this test.
    ASSERT_EQ(Cli({"encode", Sample("LX-900DC.dat"), file}).status, kExitOk);
    const CliResult piped = Cli({"encode", Sample("LX-900DC.dat"), "-"});
    EXPECT_EQ(piped.status, kExitOk) << piped.err;
    EXPECT_EQ(piped.err, "");
    // Equality between two separate runs also requires that enciphering the same history gives the
    // same bytes each time.
    EXPECT_EQ(piped.out, Contents(file));
    EXPECT_TRUE(piped.out.starts_with("VNTHIST1"));
    // A relative name, so this looks in the folder the test runs in.
    EXPECT_FALSE(fs::exists("-"));
    // --force has nothing to replace there, and changes nothing.
    EXPECT_EQ(Cli({"encode", Sample("LX-900DC.dat"), "-", "--force"}).out, piped.out);

    // What is refused for a file is refused for standard output too, before anything is
    // written.
    const CliResult notPlain = Cli({"encode", Sample("LX-900NW-enciphered.dat"), "-"});
    EXPECT_EQ(notPlain.status, kExitFailed);
    EXPECT_EQ(notPlain.out, "");
    EXPECT_EQ(notPlain.err,
              "vonnet-cli: " + Sample("LX-900NW-enciphered.dat") + " is not a plain XML history\n");

    // copy.dat exists and --force is not given, yet the run ends as a usage error: "-" as IN is
    // rejected before the state of OUT is considered.
    const CliResult fromDash = Cli({"encode", "-", file});
    EXPECT_EQ(fromDash.status, kExitUsage);
    EXPECT_EQ(fromDash.out, "");
    EXPECT_EQ(fromDash.err,
              "vonnet-cli encode: IN must name a file; - stands for standard output, as OUT\n");
}

}  // namespace
}  // namespace vonnet::cli
