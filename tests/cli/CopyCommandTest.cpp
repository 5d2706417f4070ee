// vonnet-cli copy before any unit is involved: the command line, the history, and finding
// and loading the USB library, each failure a message naming what is wrong.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/UnitCommandLine.h"
#include "core/protocol/CommLibrarySettings.h"
#include "tests/support/CliRun.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/ScopedUnsetEnv.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// Read afresh at each call, so the expected paths follow whatever folder the tests are run from.
std::string Cwd() {
    return std::filesystem::current_path().string();
}

// args is the command line after the program's name, beginning with the command; error is only the
// words between "vonnet-cli copy: " and the usage lines.
struct UsageCase {
    std::vector<std::string> args;
    const char* error;
};

// GoogleTest finds this by the argument's type and names a failing case with it. A blank follows
// each argument, so an empty one shows only as a second blank.
void PrintTo(const UsageCase& c, std::ostream* os) {
    for (const std::string& arg : c.args) {
        *os << arg << ' ';
    }
}

class CopyUsageTest : public ::testing::TestWithParam<UsageCase> {
  protected:
    // A fatal failure in SetUp keeps the test's body from running, so missing English texts are
    // reported once and not as a wrong message.
    void SetUp() override { ASSERT_TRUE(english_.loaded()); }

    // A member, so that the English texts last for the whole body; GoogleTest builds a new fixture
    // for each case.
    const test::EnglishTexts english_;
};

// Standard error is compared whole: the case's fault, then the usage lines, which are the same for
// each case. A new option in the usage text must therefore be added here too. Standard output
// stays empty, so a script reading it gets nothing from a wrong command line.
TEST_P(CopyUsageTest, WrongCommandLinesAreUsageErrorsNamingTheFault) {
    const CliResult run = Cli(GetParam().args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("vonnet-cli copy: ") + GetParam().error +
                           "\n"
                           "Usage: vonnet-cli copy FILE [--yes] [--serial SERIAL] [--no-verify] "
                           "[--comm-library PATH]\n"
                           "                       [--timeout SECONDS] [--quiet | --verbose] "
                           "[--json]\n"
                           "       vonnet-cli copy FILE --series [--count N] [--again] "
                           "[--report PATH] [--yes]\n"
                           "                       [--comm-library PATH] [--timeout SECONDS] "
                           "[--quiet | --verbose] [--json]\n"
                           "Run 'vonnet-cli copy --help' for more.\n");
}

// Near neighbours with different answers: "--comm-library=" counts as no value at all, while a
// separate empty argument is a value and is refused as an empty text. 86401 is a whole number one
// past the limit and gets the range message; "-1" is taken as the value of --timeout, not as an
// option, and gets the same words as "soon". A misspelt option is named even when FILE is missing
// as well, and "-v -q" is told with the long names, --quiet first.
INSTANTIATE_TEST_SUITE_P(
    Lines, CopyUsageTest,
    ::testing::Values(
        UsageCase{{"copy"}, "FILE is required"}, UsageCase{{"copy", "--yes"}, "FILE is required"},
        UsageCase{{"copy", "a.dat", "b.dat"}, "The following argument was not expected: b.dat"},
        UsageCase{{"copy", "a.dat", "--force"}, "The following argument was not expected: --force"},
        UsageCase{{"copy", "--forse"}, "The following argument was not expected: --forse"},
        UsageCase{{"copy", "a.dat", "--comm-library"}, "--comm-library: 1 required PATH missing"},
        UsageCase{{"copy", "a.dat", "--comm-library="}, "--comm-library: 1 required PATH missing"},
        UsageCase{{"copy", "a.dat", "--comm-library", ""},
                  "--comm-library: needs a PATH, not an empty text"},
        UsageCase{{"copy", "a.dat", "--timeout", "soon"},
                  "--timeout: 'soon' is not a whole number from 0 to 86400"},
        UsageCase{{"copy", "a.dat", "--timeout=86401"},
                  "--timeout: 86401 is outside the range 0 to 86400"},
        UsageCase{{"copy", "a.dat", "--timeout", "-1"},
                  "--timeout: '-1' is not a whole number from 0 to 86400"},
        UsageCase{{"copy", "a.dat", "--quiet", "--verbose"}, "--quiet excludes --verbose"},
        UsageCase{{"copy", "a.dat", "-v", "-q"}, "--quiet excludes --verbose"}));

TEST(CopyCommand, HelpTellsHowTheLibraryIsFoundAndEveryExitStatus) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const CliResult run = Cli({"copy", "--help"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.err, "");
    // The parts are matched with their line breaks and indents, so wrapping the help differently
    // fails here even if the words stay. A leading line break holds an option to the start of its
    // line.
    for (const char* part :
         {"a relative PATH is\n                          taken from the current folder",
          "\n  --timeout SECONDS       give up a wait for a base unit after SECONDS",
          "\n  -q,--quiet              no notices", "\n  -v,--verbose            every exchange",
          "2 wrong command line, or several units\nand no --serial",
          "124 no unit came within --timeout, 130 cancelled or interrupted with\nCtrl-C.",
          "\n  --serial SERIAL         use only the base unit of this serial number",
          "\n  --no-verify             do not read the settings back",
          "the first Ctrl-C lets the copy finish; a second one interrupts"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\nin\n" << run.out;
    }
    // The program's general help repeats the command's options in a layout of its own, so a
    // changed option has to be changed there as well.
    const CliResult usage = Cli({"--help"});
    EXPECT_NE(usage.out.find("\n  copy FILE [--yes] [--serial SERIAL] [--no-verify] "
                             "[--comm-library PATH]\n"
                             "       [--timeout SECONDS] [--quiet | --verbose] [--json]\n"),
              std::string::npos)
        << usage.out;
    EXPECT_NE(usage.out.find("\n  plan FILE --model MODEL [--json]\n"), std::string::npos);
}

// No English texts are loaded, so the messages come from the built-in Japanese table. For the
// missing file the whole of standard error is compared, which shows that nothing about a library
// or a unit was printed; for the broken one only the opening sentence is held.
TEST(CopyCommand, AHistoryThatDoesNotLoadIsReportedBeforeAnyUnitIsLookedFor) {
    const CliResult missing = Cli({"copy", "/no/such/file.dat", "--yes"});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_EQ(missing.err, "ファイルが見つかりませんでした。\n/no/such/file.dat\n");
    const CliResult broken = Cli({"copy", Sample("broken/truncated-xml.dat"), "--yes"});
    EXPECT_EQ(broken.status, kExitFailed);
    EXPECT_TRUE(broken.err.starts_with("設定履歴ファイルの読み込みが失敗しました。")) << broken.err;
}

// What the file held after an error is not written, and the copy says so before it looks
// for a unit.
TEST(CopyCommand, AHistoryThatLoadsOnlyInPartIsNamedBeforeAnyUnitIsLookedFor) {
    const test::TempDir dir;
    std::ifstream in(Sample("LX-900NW.dat"), std::ios::binary);
    std::string history{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Cuts right behind the closing tag: found at 100, its 7 characters make the new length 107.
    // The sample has to contain the tag for the cut to mean anything.
    history.resize(history.find("</SETF>") + std::string("</SETF>").size());
    // The tag that follows breaks off in its name, so SETF is complete and the error falls in the
    // next section.
    const std::string path = dir.Write("cut.dat", history + "\r\n\t<ENCD");
    // Nothing was written at none.so, so the run is sure to stop at the library, after the history
    // was read.
    const CliResult run = Cli({"copy", path, "--yes", "--comm-library", dir.File("none.so")});
    EXPECT_EQ(run.status, kExitFailed);
    const std::string note =
        "設定履歴ファイルの SETF セクションの後に誤りがあります。ENCD "
        "セクションは読み込まれていません。\n誤りより前の設定を読み込みました。\n";
    // The order is the point: the note on the history stands first, without the program's name,
    // and the library's error follows it.
    EXPECT_EQ(run.err, note + "vonnet-cli copy: " + dir.File("none.so") +
                           " に USB 通信ライブラリがありません。\n");
}

// The result is a full path without "./" in it: "./comm.so" becomes the current folder plus
// "/comm.so". A path that is already full stays as it is. With neither option nor environment
// naming a library, the answer must be the one CommLibraryPath gives.
TEST(CopyCommand, ARelativeLibraryPathIsTakenFromTheCurrentFolder) {
    const ProgramEnvironment none;
    EXPECT_EQ(UnitLibraryPath(std::string("lib/comm.so"), none), Cwd() + "/lib/comm.so");
    EXPECT_EQ(UnitLibraryPath(std::string("./comm.so"), none), Cwd() + "/comm.so");
    EXPECT_EQ(UnitLibraryPath(std::string("/opt/x/comm.so"), none), "/opt/x/comm.so");
    EXPECT_EQ(UnitLibraryPath(std::nullopt, none), CommLibraryPath(""));
}

// A relative option still wins over a full path in the environment, and it is completed from the
// current folder, not from the folder of the environment's library.
TEST(CopyCommand, TheOptionComesBeforeTheEnvironmentsLibrary) {
    const ProgramEnvironment environment{"/opt/emulator/libcomm.so", false};
    EXPECT_EQ(UnitLibraryPath(std::nullopt, environment), "/opt/emulator/libcomm.so");
    EXPECT_EQ(UnitLibraryPath(std::string("lib/comm.so"), environment), Cwd() + "/lib/comm.so");
}

TEST(CopyCommand, AMissingLibraryIsAnErrorNamingItsPath) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const CliResult absolute =
        Cli({"copy", Sample("LX-900AW.dat"), "--yes", "--comm-library", "/no/such/libcomm.so"});
    EXPECT_EQ(absolute.status, kExitFailed);
    EXPECT_EQ(absolute.err,
              "vonnet-cli copy: there is no USB communication library at /no/such/libcomm.so\n");
    EXPECT_EQ(absolute.out, "");

    // The "=" form this time, and without --yes: the missing library ends the run before any
    // question is put. The message shows the completed path, not the text that was typed.
    const CliResult relative =
        Cli({"copy", Sample("LX-900AW.dat"), "--comm-library=no-such-libcomm.so"});
    EXPECT_EQ(relative.status, kExitFailed);
    EXPECT_EQ(relative.err, "vonnet-cli copy: there is no USB communication library at " + Cwd() +
                                "/no-such-libcomm.so\n");
}

TEST(CopyCommand, AFileThatIsNoLibraryIsAnErrorNotACrash) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // A history file serves as the library: it exists, so the run gets past the "there is no"
    // error and fails at loading instead. The message is shared with a library that loads but
    // lacks a function.
    const std::string notALibrary = Sample("LX-900AW.dat");
    const CliResult run = Cli({"copy", Sample("LX-900AW.dat"), "--comm-library", notALibrary});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "vonnet-cli copy: the USB communication library " + notALibrary +
                           " cannot be loaded, or lacks one of its seven functions\n");
}

// Through RunCli, which reads the environment when the command line starts.
TEST(CopyCommand, TheVariableMustNameAFullPath) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const test::ScopedUnsetEnv unset(kCommLibraryEnvironment);
    ::setenv(kCommLibraryEnvironment, "relative/libcomm.so", 1);
    // No --comm-library is given, as the option would come before the variable. The variable
    // belongs to the whole process, which later tests share, so it is removed as soon as the run
    // is over, ahead of the checks.
    const CliResult run = Cli({"copy", Sample("LX-900AW.dat"), "--yes"});
    ::unsetenv(kCommLibraryEnvironment);
    EXPECT_EQ(run.status, kExitFailed);
    // Unlike the option, the variable is not completed from the current folder: a relative path is
    // refused, quoted as it was set, with the variable's name behind it.
    EXPECT_EQ(run.err,
              "vonnet-cli copy: the USB communication library must be named by a full path, not "
              "'relative/libcomm.so' (VONNET_COMM_LIBRARY)\n");
}

}  // namespace
}  // namespace vonnet::cli
