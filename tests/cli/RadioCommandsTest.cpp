// vonnet-cli base-channel and remote-channel before any unit is involved: the command line
// and the USB library, each failure a message naming what is wrong.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "tests/support/CliRun.h"
#include "tests/support/EnglishTexts.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

struct UsageCase {
    std::vector<std::string> args;
    const char* command;  // the command the fault is reported for
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as its command
// line. It has to stay in the namespace of UsageCase to be found.
void PrintTo(const UsageCase& c, std::ostream* os) {
    for (const std::string& arg : c.args) {
        *os << arg << ' ';
    }
}

class RadioUsageTest : public ::testing::TestWithParam<UsageCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(english_.loaded()); }

    const test::EnglishTexts english_;
};

TEST_P(RadioUsageTest, WrongCommandLinesAreUsageErrorsNamingTheFault) {
    const CliResult run = Cli(GetParam().args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    const std::string command = std::string("vonnet-cli ") + GetParam().command;
    EXPECT_TRUE(
        run.err.starts_with(command + ": " + GetParam().error + "\nUsage: " + command + " "))
        << run.err;
    EXPECT_TRUE(run.err.ends_with("\nRun '" + command + " --help' for more.\n")) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RadioUsageTest,
    ::testing::Values(
        UsageCase{{"base-channel"}, "base-channel", "give show or set"},
        UsageCase{{"base-channel", "list"},
                  "base-channel",
                  "The following argument was not expected: list"},
        UsageCase{{"base-channel", "show", "--yes"},
                  "base-channel show",
                  "The following argument was not expected: --yes"},
        UsageCase{{"base-channel", "show", "--comm-library"},
                  "base-channel show",
                  "--comm-library: 1 required PATH missing"},
        UsageCase{{"base-channel", "show", "--comm-library="},
                  "base-channel show",
                  "--comm-library: 1 required PATH missing"},
        UsageCase{{"base-channel", "show", "--timeout", "1s"},
                  "base-channel show",
                  "--timeout: '1s' is not a whole number from 0 to 86400"},
        UsageCase{
            {"base-channel", "set", "--channel", "3"}, "base-channel set", "--group is required"},
        UsageCase{{"base-channel", "set", "--group", "1"},
                  "base-channel set",
                  "set needs --channel C or --band B"},
        UsageCase{{"base-channel", "set", "--group", "0", "--band", "1"},
                  "base-channel set",
                  "--group: 0 is outside the range 1 to 255"},
        UsageCase{{"base-channel", "set", "--group", "256", "--band", "1"},
                  "base-channel set",
                  "--group: 256 is outside the range 1 to 255"},
        UsageCase{{"base-channel", "set", "--group", "x", "--band", "1"},
                  "base-channel set",
                  "--group: 'x' is not a whole number from 1 to 255"},
        UsageCase{{"base-channel", "set", "--group", "1", "--band"},
                  "base-channel set",
                  "--band: 1 required NUMBER missing"},
        UsageCase{{"base-channel", "set", "--group", "1", "--channel", "3a"},
                  "base-channel set",
                  "--channel: '3a' is not a whole number from 0 to 25"},
        UsageCase{{"base-channel", "set", "--group", "1", "--channel", "12345678901234567890123"},
                  "base-channel set",
                  "--channel: 12345678901234567890123 is outside the range 0 to 25"},
        UsageCase{{"base-channel", "set", "--group", "1", "--channel", "0x1"},
                  "base-channel set",
                  "--channel: '0x1' is not a whole number from 0 to 25"},
        UsageCase{{"base-channel", "set", "--group=1", "--band=-"},
                  "base-channel set",
                  "--band: '-' is not a whole number from 0 to 7"},
        // Outside the ranges of the dialog's rows: refused, where the rows would clamp.
        UsageCase{{"base-channel", "set", "--group", "1", "--channel", "99"},
                  "base-channel set",
                  "--channel: 99 is outside the range 0 to 25"},
        UsageCase{{"base-channel", "set", "--group", "1", "--channel", "26", "--band", "0"},
                  "base-channel set",
                  "--channel: 26 is outside the range 0 to 25"},
        UsageCase{{"base-channel", "set", "--group", "1", "--band", "8"},
                  "base-channel set",
                  "--band: 8 is outside the range 0 to 7"},
        UsageCase{{"base-channel", "set", "--group", "1", "--band", "-1"},
                  "base-channel set",
                  "--band: '-1' is not a whole number from 0 to 7"},
        UsageCase{{"base-channel", "set", "--group", "1", "--band", "1", "-q", "--verbose"},
                  "base-channel set",
                  "--quiet excludes --verbose"},
        UsageCase{{"remote-channel"}, "remote-channel", "--channel is required"},
        UsageCase{{"remote-channel", "--channel"},
                  "remote-channel",
                  "--channel: 1 required NUMBER missing"},
        UsageCase{{"remote-channel", "--channel", "100"},
                  "remote-channel",
                  "--channel: 100 is outside the range 0 to 99"},
        UsageCase{{"remote-channel", "--channel", "-1"},
                  "remote-channel",
                  "--channel: '-1' is not a whole number from 0 to 99"},
        UsageCase{{"remote-channel", "--channel="},
                  "remote-channel",
                  "--channel: 1 required NUMBER missing"},
        UsageCase{{"remote-channel", "--channel", "5", "--yes"},
                  "remote-channel",
                  "The following argument was not expected: --yes"}));

TEST(RadioCommands, HelpIsPrintedWithoutALibrary) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    for (const char* command : {"base-channel", "remote-channel"}) {
        const CliResult run = Cli({command, "--help"});
        EXPECT_EQ(run.status, kExitOk);
        EXPECT_TRUE(run.out.starts_with(std::string("Usage: vonnet-cli ") + command)) << run.out;
        EXPECT_NE(run.out.find("--comm-library PATH"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(Cli({"--help"}).out.find("base-channel set --group N"), std::string::npos);
}

// Each case is a complete command line, so that the library is the only thing left to fail.
struct LibraryCase {
    std::vector<std::string> args;
};

void PrintTo(const LibraryCase& c, std::ostream* os) {
    *os << c.args.front();
}

class RadioLibraryTest : public ::testing::TestWithParam<LibraryCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(english_.loaded()); }

    const test::EnglishTexts english_;
};

TEST_P(RadioLibraryTest, ALibraryThatCannotBeLoadedIsNamed) {
    const std::vector<std::string>& args = GetParam().args;
    const std::string& command = args.front();

    // Both halves of the test append to their own copy, because the parameter is const and each
    // run needs the original arguments plus one library option.
    std::vector<std::string> missing = args;
    // The path is given as a separate argument here and with "=" below, so both spellings reach
    // the loader.
    missing.insert(missing.end(), {"--comm-library", "/nonexistent/libVxLX900Comm.so"});
    CliResult run = Cli(missing);
    EXPECT_EQ(run.status, kExitFailed);
    // The whole error text is compared, so a library failure prints its one line and no usage
    // after it, unlike a wrong command line.
    EXPECT_EQ(run.err, "vonnet-cli " + command +
                           ": there is no USB communication library at "
                           "/nonexistent/libVxLX900Comm.so\n");

    // A file that is no shared library at all.
    std::vector<std::string> notALibrary = args;
    // This path exists, so the run gets past the "there is no USB communication library" message
    // and fails on loading instead.
    const std::string self = std::string(VONNET_SOURCE_DIR) + "/CMakeLists.txt";
    notALibrary.push_back("--comm-library=" + self);
    run = Cli(notALibrary);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "vonnet-cli " + command + ": the USB communication library " + self +
                           " cannot be loaded, or lacks one of its seven functions\n");
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Commands, RadioLibraryTest,
                         ::testing::Values(LibraryCase{{"base-channel", "show"}},
                                           LibraryCase{{"base-channel", "set", "--group", "1",
                                                        "--channel", "2"}},
                                           LibraryCase{{"remote-channel", "--channel", "2"}}));

}  // namespace
}  // namespace vonnet::cli
