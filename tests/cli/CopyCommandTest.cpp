// vonnet-cli copy before any unit is involved: the command line, the history, and finding
// and loading the USB library, each failure a message naming what is wrong.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/CopyCommand.h"
#include "core/protocol/CommLibrarySettings.h"
#include "tests/support/CliRun.h"
#include "tests/support/ScopedUnsetEnv.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

std::string Cwd() {
    return std::filesystem::current_path().string();
}

TEST(CopyCommand, WrongCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> lines = {
        {"copy"},
        {"copy", "--yes"},
        {"copy", "a.dat", "b.dat"},
        {"copy", "a.dat", "--force"},
        {"copy", "a.dat", "--comm-library"},
        {"copy", "a.dat", "--comm-library="},
    };
    for (const auto& line : lines) {
        const CliResult run = Cli(line);
        EXPECT_EQ(run.status, kExitUsage) << line.back();
        EXPECT_EQ(run.err, "Usage: vonnet-cli copy FILE [--yes] [--comm-library PATH]\n");
    }
}

TEST(CopyCommand, HelpTellsHowTheLibraryIsFound) {
    const CliResult run = Cli({"copy", "--help"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_NE(run.out.find("a relative PATH is\n                        taken from the current "
                           "folder"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("130 cancelled with Ctrl-C"), std::string::npos);
    const CliResult usage = Cli({"--help"});
    EXPECT_NE(usage.out.find("  copy FILE [--yes] [--comm-library PATH]\n"), std::string::npos);
    EXPECT_NE(usage.out.find("  plan FILE --model MODEL [--json]\n"), std::string::npos);
}

TEST(CopyCommand, AHistoryThatDoesNotLoadIsReportedBeforeAnyUnitIsLookedFor) {
    const CliResult missing = Cli({"copy", "/no/such/file.dat", "--yes"});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_EQ(missing.err, "ファイルが見つかりませんでした。\n/no/such/file.dat\n");
    const CliResult broken = Cli({"copy", Sample("broken/truncated-xml.dat"), "--yes"});
    EXPECT_EQ(broken.status, kExitFailed);
    EXPECT_TRUE(broken.err.starts_with("設定履歴ファイルの読み込みが失敗しました。")) << broken.err;
}

TEST(CopyCommand, ARelativeLibraryPathIsTakenFromTheCurrentFolder) {
    const ProgramEnvironment none;
    EXPECT_EQ(CopyLibraryPath(std::string("lib/comm.so"), none), Cwd() + "/lib/comm.so");
    EXPECT_EQ(CopyLibraryPath(std::string("./comm.so"), none), Cwd() + "/comm.so");
    EXPECT_EQ(CopyLibraryPath(std::string("/opt/x/comm.so"), none), "/opt/x/comm.so");
    EXPECT_EQ(CopyLibraryPath(std::nullopt, none), CommLibraryPath(""));
}

TEST(CopyCommand, TheOptionComesBeforeTheEnvironmentsLibrary) {
    const ProgramEnvironment environment{"/opt/emulator/libcomm.so", false};
    EXPECT_EQ(CopyLibraryPath(std::nullopt, environment), "/opt/emulator/libcomm.so");
    EXPECT_EQ(CopyLibraryPath(std::string("lib/comm.so"), environment), Cwd() + "/lib/comm.so");
}

TEST(CopyCommand, AMissingLibraryIsAnErrorNamingItsPath) {
    const CliResult absolute =
        Cli({"copy", Sample("LX-900AW.dat"), "--yes", "--comm-library", "/no/such/libcomm.so"});
    EXPECT_EQ(absolute.status, kExitFailed);
    EXPECT_EQ(absolute.err,
              "vonnet-cli copy: there is no USB communication library at /no/such/libcomm.so\n");
    EXPECT_EQ(absolute.out, "");

    const CliResult relative =
        Cli({"copy", Sample("LX-900AW.dat"), "--comm-library=no-such-libcomm.so"});
    EXPECT_EQ(relative.status, kExitFailed);
    EXPECT_EQ(relative.err, "vonnet-cli copy: there is no USB communication library at " + Cwd() +
                                "/no-such-libcomm.so\n");
}

TEST(CopyCommand, AFileThatIsNoLibraryIsAnErrorNotACrash) {
    const std::string notALibrary = Sample("LX-900AW.dat");
    const CliResult run = Cli({"copy", Sample("LX-900AW.dat"), "--comm-library", notALibrary});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "vonnet-cli copy: the USB communication library " + notALibrary +
                           " cannot be loaded, or lacks one of its seven functions\n");
}

// Through RunCli, which reads the environment when the command line starts.
TEST(CopyCommand, TheVariableMustNameAFullPath) {
    const test::ScopedUnsetEnv unset(kCommLibraryEnvironment);
    ::setenv(kCommLibraryEnvironment, "relative/libcomm.so", 1);
    const CliResult run = Cli({"copy", Sample("LX-900AW.dat"), "--yes"});
    ::unsetenv(kCommLibraryEnvironment);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err,
              "vonnet-cli copy: the USB communication library must be named by a full path, not "
              "'relative/libcomm.so' (VONNET_COMM_LIBRARY)\n");
}

}  // namespace
}  // namespace vonnet::cli
