// vonnet-cli's manners as a program: help and version on standard output with status 0,
// wrong command lines on standard error with status 2, and a version that agrees with the
// program's own version text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "core/base/StringTable.h"
#include "tests/support/CliRun.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

constexpr char kUsageStart[] = "Usage: vonnet-cli COMMAND [ARGS]\n";

TEST(Usage, VersionNamesTheBuildAndTheProgramsVersionText) {
    for (const char* flag : {"--version", "version"}) {
        const CliResult run = Cli({flag});
        EXPECT_EQ(run.status, kExitOk);
        EXPECT_EQ(run.out, "vonnet-cli " VONNET_PROJECT_VERSION " (Vonnet Ver.1.03)\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(Usage, TheProjectVersionIsTheVersionTextOfTheStringTable) {
    // 1.0.3 is shown as "Ver.1.03": the major number, then minor and patch run together.
    const std::string version = VONNET_PROJECT_VERSION;
    const std::size_t first = version.find('.');
    const std::size_t second = version.find('.', first + 1);
    ASSERT_NE(second, std::string::npos) << version;
    const std::string shown = "Ver." + version.substr(0, first) + "." +
                              version.substr(first + 1, second - first - 1) +
                              version.substr(second + 1);
    EXPECT_EQ(shown, LoadBuiltInString(1028));
}

TEST(Usage, HelpGoesToStandardOutputWithStatusZero) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"-h"},
                                                 {"help"},
                                                 {"inspect", "--help"},
                                                 {"show", "x.dat", "-h"},
                                                 {"encode", "--help"},
                                                 {"plan", "x.dat", "--model", "--help"}}) {
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, kExitOk) << args.back();
        EXPECT_EQ(run.out.rfind(kUsageStart, 0), 0u) << args.front();
        EXPECT_EQ(run.err, "") << args.front();
    }
    const CliResult usage = Cli({"--help"});
    for (const char* part : {"Exit status: 0 success, 1 the command failed, 2 wrong command "
                             "line, 130 a wait or a\nquestion cancelled with Ctrl-C.\n",
                             "PREFIX/share/vonnet", "PREFIX/lib/vonnet", "cli-json.md"}) {
        EXPECT_NE(usage.out.find(part), std::string::npos) << part;
    }
}

TEST(Usage, CommandsWithTheirOwnHelpKeepIt) {
    for (const char* command : {"copy", "base-channel", "remote-channel"}) {
        const CliResult run = Cli({command, "--help"});
        EXPECT_EQ(run.status, kExitOk) << command;
        EXPECT_EQ(run.out.rfind(std::string("Usage: vonnet-cli ") + command, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("PREFIX/lib/vonnet"), std::string::npos) << command;
    }
}

TEST(Usage, WrongCommandLinesGoToStandardErrorWithStatusTwo) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"frobnicate"},
                                                 {"frobnicate", "--help"},
                                                 {"--versions"},
                                                 {"show"},
                                                 {"plan", "x.dat"},
                                                 {"encode", "only-one"}}) {
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, kExitUsage) << (args.empty() ? "" : args.front());
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: vonnet-cli "), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace vonnet::cli
