// vonnet-cli base-channel and remote-channel before any unit is involved: the command line
// and the USB library, each failure a message naming what is wrong.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "tests/support/CliRun.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

struct UsageCase {
    std::vector<std::string> args;
    const char* error;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    for (const std::string& arg : c.args) {
        *os << arg << ' ';
    }
}

class RadioUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(RadioUsageTest, WrongCommandLinesAreUsageErrorsNamingTheFault) {
    const CliResult run = Cli(GetParam().args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    const std::string& command = GetParam().args.front();
    EXPECT_TRUE(run.err.starts_with("vonnet-cli " + command + ": " + GetParam().error + "\n"))
        << run.err;
    EXPECT_NE(run.err.find("Usage: vonnet-cli " + command), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RadioUsageTest,
    ::testing::Values(
        UsageCase{{"base-channel"}, "give show or set"},
        UsageCase{{"base-channel", "list"}, "give show or set"},
        UsageCase{{"base-channel", "show", "--yes"}, "unknown argument '--yes'"},
        UsageCase{{"base-channel", "show", "--comm-library"}, "--comm-library needs a PATH"},
        UsageCase{{"base-channel", "show", "--comm-library="}, "--comm-library needs a PATH"},
        UsageCase{{"base-channel", "set", "--channel", "3"}, "set needs --group N"},
        UsageCase{{"base-channel", "set", "--group", "1"}, "set needs --channel C or --band B"},
        UsageCase{{"base-channel", "set", "--group", "0", "--band", "1"},
                  "--group needs a group index from 1 to 255"},
        UsageCase{{"base-channel", "set", "--group", "256", "--band", "1"},
                  "--group needs a group index from 1 to 255"},
        UsageCase{{"base-channel", "set", "--group", "x", "--band", "1"},
                  "--group needs a group index from 1 to 255"},
        UsageCase{{"base-channel", "set", "--group", "1", "--band"}, "--band needs a number"},
        UsageCase{{"base-channel", "set", "--group", "1", "--channel", "3a"},
                  "--channel needs a number"},
        UsageCase{{"base-channel", "set", "--group", "1", "--channel", "12345678901"},
                  "--channel needs a number"},
        UsageCase{{"base-channel", "set", "--group=1", "--band=-"}, "--band needs a number"},
        UsageCase{{"remote-channel"}, "give --channel N"},
        UsageCase{{"remote-channel", "--channel"}, "give --channel N"},
        UsageCase{{"remote-channel", "--channel", "100"},
                  "--channel takes a channel from 0 to 99, not '100'"},
        UsageCase{{"remote-channel", "--channel", "-1"},
                  "--channel takes a channel from 0 to 99, not '-1'"},
        UsageCase{{"remote-channel", "--channel="},
                  "--channel takes a channel from 0 to 99, not ''"},
        UsageCase{{"remote-channel", "--channel", "5", "--yes"}, "unknown argument '--yes'"}));

TEST(RadioCommands, HelpIsPrintedWithoutALibrary) {
    for (const char* command : {"base-channel", "remote-channel"}) {
        const CliResult run = Cli({command, "--help"});
        EXPECT_EQ(run.status, kExitOk);
        EXPECT_TRUE(run.out.starts_with(std::string("Usage: vonnet-cli ") + command)) << run.out;
        EXPECT_NE(run.out.find("--comm-library PATH"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(Cli({"--help"}).out.find("base-channel set --group N"), std::string::npos);
}

struct LibraryCase {
    std::vector<std::string> args;
};

void PrintTo(const LibraryCase& c, std::ostream* os) {
    *os << c.args.front();
}

class RadioLibraryTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(RadioLibraryTest, ALibraryThatCannotBeLoadedIsNamed) {
    const std::vector<std::string>& args = GetParam().args;
    const std::string& command = args.front();

    std::vector<std::string> missing = args;
    missing.insert(missing.end(), {"--comm-library", "/nonexistent/libVxLX900Comm.so"});
    CliResult run = Cli(missing);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "vonnet-cli " + command +
                           ": there is no USB communication library at "
                           "/nonexistent/libVxLX900Comm.so\n");

    // A file that is no shared library at all.
    std::vector<std::string> notALibrary = args;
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
