// vonnet-cli's manners as a program: help and version on standard output with status 0,
// wrong command lines on standard error with status 2, and a version that agrees with the
// program's own version text.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "core/base/StringTable.h"
#include "tests/support/CliRun.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

constexpr char kUsageStart[] = "Usage: vonnet-cli COMMAND [ARGS]\n";

TEST(Usage, VersionNamesTheBuildAndTheProgramsVersionText) {
    for (const char* flag : {"--version", "version"}) {
        const CliResult run = Cli({flag});
        EXPECT_EQ(run.status, kExitOk);
        // The version macro is joined to the texts around it by the compiler, so it must be a
        // string literal.
        EXPECT_EQ(run.out, "vonnet-cli " VONNET_PROJECT_VERSION " (Vonnet Ver.1.03)\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(Usage, TheProjectVersionIsTheVersionTextOfTheStringTable) {
    // 1.0.3 is shown as "Ver.1.03": the major number, then minor and patch run together.
    const std::string version = VONNET_PROJECT_VERSION;
    const std::size_t first = version.find('.');
    const std::size_t second = version.find('.', first + 1);
    // This covers the first dot too: if it were missing, first + 1 would wrap around to 0, and the
    // search from the start would find nothing either.
    ASSERT_NE(second, std::string::npos) << version;
    // For 1.0.3 the dots are at 1 and 3, so the parts are "1", "0" and "3", and only the first dot
    // is written back.
    const std::string shown = "Ver." + version.substr(0, first) + "." +
                              version.substr(first + 1, second - first - 1) +
                              version.substr(second + 1);
    EXPECT_EQ(shown, LoadBuiltInString(1028));
}

TEST(Usage, TheOverviewGoesToStandardOutputWithStatusZero) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // One run serves as the reference, and the three spellings must give exactly the same text.
    const CliResult usage = Cli({"--help"});
    // The first element names its type so that the loop's list has one to deduce; the bare braces
    // after it become the same kind of vector.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, kExitOk) << args.front();
        EXPECT_EQ(run.out.rfind(kUsageStart, 0), 0u) << args.front();
        EXPECT_EQ(run.out, usage.out) << args.front();
        EXPECT_EQ(run.err, "") << args.front();
    }
    for (const char* part :
         {"Exit status: 0 success, 1 the command failed, 2 wrong command line, 124 a wait for a\n"
          "unit reached --timeout, 130 a wait or a question cancelled with Ctrl-C.\n",
          "PREFIX/share/vonnet", "PREFIX/lib/vonnet", "cli-json.md",
          "Results go to standard output; questions,\nwaits, progress, notices and errors to "
          "standard error."}) {
        // The parts include line breaks where the help wraps its sentences, so rewording or
        // wrapping the English text means changing them here.
        EXPECT_NE(usage.out.find(part), std::string::npos) << part;
    }
}

struct HelpCase {
    std::vector<std::string> args;
    std::vector<std::string> command;  // the command's words, for help COMMAND
    const char* usage;                 // how the command's own help starts
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as HelpCase.
// It makes a failing case show its command line and not the bytes of the struct.
void PrintTo(const HelpCase& c, std::ostream* os) {
    for (const std::string& arg : c.args) {
        *os << arg << ' ';
    }
}

class CommandHelpTest : public ::testing::TestWithParam<HelpCase> {
  protected:
    // Checked here because a fatal failure in SetUp keeps the test's body from running, where each
    // comparison would otherwise fail for want of the English texts.
    void SetUp() override { ASSERT_TRUE(english_.loaded()); }

    // A member, so that it is made before the test's body and lasts until the test is over.
    const test::EnglishTexts english_;
};

// Each command answers --help (or -h, anywhere on its line) with its own usage, not the
// overview, and help COMMAND prints the same.
TEST_P(CommandHelpTest, EveryCommandPrintsItsOwnHelp) {
    const CliResult overview = Cli({"--help"});
    const CliResult run = Cli(GetParam().args);
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with(GetParam().usage)) << run.out;
    // Guards against a command that falls back to the general help, which has a usage line of its
    // own.
    EXPECT_NE(run.out, overview.out);
    EXPECT_NE(run.out.find("\n  -h,--help               print this help and exit\n"),
              std::string::npos)
        << run.out;

    // Builds the other spelling from the command's words: for base-channel show it is "help
    // base-channel show". The two outputs must be equal to the last byte.
    std::vector<std::string> help = {"help"};
    help.insert(help.end(), GetParam().command.begin(), GetParam().command.end());
    const CliResult viaHelp = Cli(help);
    EXPECT_EQ(viaHelp.status, kExitOk);
    EXPECT_EQ(viaHelp.out, run.out);
}

// The help flag wins wherever it stands and whatever is missing: plan gets no --model here, which
// is an error without the flag, and x.dat need not exist. A usage text ending in two newlines is
// complete, while one ending in a single newline is only the beginning and may go on. The command
// base-channel alone lists both of its subcommands.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelpTest,
    ::testing::Values(
        HelpCase{{"inspect", "--help"}, {"inspect"}, "Usage: vonnet-cli inspect FILE [--json]\n\n"},
        HelpCase{{"show", "x.dat", "-h"}, {"show"}, "Usage: vonnet-cli show FILE [--json]\n\n"},
        HelpCase{{"encode", "--help"}, {"encode"}, "Usage: vonnet-cli encode IN OUT [--force]\n\n"},
        HelpCase{{"plan", "x.dat", "--help"},
                 {"plan"},
                 "Usage: vonnet-cli plan FILE --model MODEL [--json]\n\n"},
        HelpCase{{"copy", "--help"},
                 {"copy"},
                 "Usage: vonnet-cli copy FILE [--yes] [--serial SERIAL] [--no-verify] "
                 "[--comm-library PATH]\n"
                 "                       [--timeout SECONDS] [--quiet | --verbose] [--json]\n"
                 "       vonnet-cli copy FILE --series [--count N] [--again] [--report PATH] "
                 "[--yes]\n"},
        HelpCase{
            {"base-channel", "--help"},
            {"base-channel"},
            "Usage: vonnet-cli base-channel show [--serial SERIAL] [--comm-library PATH]\n"
            "                               [--timeout SECONDS] [--quiet | --verbose] [--json]\n"
            "       vonnet-cli base-channel set --group N [--channel C] [--band B] [--yes]\n"
            "                               [--serial SERIAL] [--comm-library PATH]\n"},
        HelpCase{{"base-channel", "show", "--help"},
                 {"base-channel", "show"},
                 "Usage: vonnet-cli base-channel show [--serial SERIAL] [--comm-library PATH]\n"
                 "                                    [--timeout SECONDS] [--quiet | --verbose] "
                 "[--json]\n\n"},
        HelpCase{{"base-channel", "set", "--group", "1", "-h"},
                 {"base-channel", "set"},
                 "Usage: vonnet-cli base-channel set --group N [--channel C] [--band B] [--yes]\n"
                 "                                   [--serial SERIAL] [--comm-library PATH]\n"
                 "                                   [--timeout SECONDS] [--quiet | --verbose]\n"},
        HelpCase{{"remote-channel", "--help"},
                 {"remote-channel"},
                 "Usage: vonnet-cli remote-channel --channel N [--serial SERIAL] "
                 "[--comm-library PATH]\n"
                 "                                 [--timeout SECONDS] [--quiet | --verbose]\n"},
        HelpCase{{"help", "--help"}, {"help"}, "Usage: vonnet-cli help [COMMAND [SUBCOMMAND]]\n\n"},
        HelpCase{{"version", "--help"}, {"version"}, "Usage: vonnet-cli version\n\n"}));

TEST(Usage, TheCommandsThatWaitForAUnitNameTheirOptionsAndStatuses) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    for (const std::vector<std::string>& args : {std::vector<std::string>{"copy", "--help"},
                                                 {"base-channel", "show", "--help"},
                                                 {"base-channel", "set", "--help"},
                                                 {"remote-channel", "--help"}}) {
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, kExitOk);
        // The spaces belong to the check: each option's description starts after 26 columns, so
        // "--timeout SECONDS" is followed by seven spaces and "-q,--quiet" by fourteen.
        for (const char* part :
             {"\n  --comm-library PATH     the USB communication library", "PREFIX/lib/vonnet",
              "\n  --timeout SECONDS       give up", "\n  -q,--quiet              no notices",
              "\n  -v,--verbose            every exchange", "124 no unit came", "130"}) {
            EXPECT_NE(run.out.find(part), std::string::npos) << args.front() << ": " << part;
        }
    }
}

TEST(Usage, HelpForAnUnknownCommandIsAUsageError) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // The program's name alone stands before the message here, because the first word already
    // fails. In the second run base-channel is known and only its subcommand is not, so the prefix
    // names base-channel. In both cases the usage shown is that of help itself.
    const CliResult run = Cli({"help", "frobnicate"});
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err,
        "vonnet-cli: no command 'frobnicate'\nUsage: vonnet-cli help [COMMAND [SUBCOMMAND]]\n");
    EXPECT_EQ(Cli({"help", "base-channel", "list"}).err,
              "vonnet-cli base-channel: no command 'list'\n"
              "Usage: vonnet-cli help [COMMAND [SUBCOMMAND]]\n");
}

TEST(Usage, WrongCommandLinesGoToStandardErrorWithStatusTwo) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // The cases cover an empty command line, an unknown command, which --help does not rescue, an
    // option that is only close to a real one, and commands that lack a required argument or
    // option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"frobnicate"},
                                                 {"frobnicate", "--help"},
                                                 {"--versions"},
                                                 {"show"},
                                                 {"plan", "x.dat"},
                                                 {"encode", "only-one"}}) {
        const CliResult run = Cli(args);
        // An empty command line is one of the cases, and front() must not be called on an empty
        // vector.
        EXPECT_EQ(run.status, kExitUsage) << (args.empty() ? "" : args.front());
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: vonnet-cli "), std::string::npos) << run.err;
    }
}

// The built-in table's words, and usage lines that go on under the command's arguments on
// the terminal's columns: the label "使い方" is six columns wide but nine bytes long.
TEST(Usage, AJapaneseRunHasJapaneseHeadingsAndLinesUpItsUsage) {
    // No EnglishTexts object is made in this test, so the program uses its built-in Japanese
    // texts.
    const CliResult overview = Cli({"--help"});
    EXPECT_EQ(overview.status, kExitOk);
    // With its colon and space the heading takes eight columns, so the second usage line starts
    // with eight spaces. Counting bytes would push it further to the right.
    EXPECT_TRUE(
        overview.out.starts_with("使い方: vonnet-cli COMMAND [ARGS]\n"
                                 "        vonnet-cli --help | --version\n\n"
                                 "オプション:\n"
                                 "  -h,--help               このヘルプを表示して終了\n"))
        << overview.out;
    EXPECT_NE(overview.out.find("\nコマンド:\n  inspect FILE [--json]\n"), std::string::npos)
        << overview.out;
    // In the command list there is no heading in front, so the continuation is indented by seven:
    // two for the list and five for "copy" and its space.
    EXPECT_NE(overview.out.find("\n  copy FILE [--yes] [--serial SERIAL] [--no-verify] "
                                "[--comm-library PATH]\n"
                                "       [--timeout SECONDS] [--quiet | --verbose] [--json]\n"),
              std::string::npos)
        << overview.out;
    EXPECT_NE(overview.out.find("\n終了ステータス: 0 成功、1 コマンドが失敗、"), std::string::npos);

    const CliResult copy = Cli({"copy", "--help"});
    EXPECT_EQ(copy.status, kExitOk);
    // The continuation stands under FILE: eight columns for the heading and sixteen for
    // "vonnet-cli copy " make 24 spaces. The English form has 23, because "Usage: " takes only
    // seven.
    EXPECT_TRUE(
        copy.out.starts_with("使い方: vonnet-cli copy FILE [--yes] [--serial SERIAL] "
                             "[--no-verify] [--comm-library PATH]\n"
                             "                        [--timeout SECONDS] [--quiet | --verbose] "
                             "[--json]\n"
                             "        vonnet-cli copy FILE --series [--count N] [--again] "
                             "[--report PATH] [--yes]\n"))
        << copy.out;
    EXPECT_NE(copy.out.find("\n引数:\n  FILE                    書き込む設定履歴\n"),
              std::string::npos)
        << copy.out;
    EXPECT_NE(copy.out.find("\n  --timeout SECONDS       親機の待機を SECONDS 秒（0 から 86400）"),
              std::string::npos)
        << copy.out;
    EXPECT_NE(copy.out.find("\n終了ステータス: 0 設定をコピーした（読み出して一致）、"),
              std::string::npos);

    // A wrong command line is reported in the same language: the message, the usage and the
    // pointer to the command's help, each on its own line.
    const CliResult wrong = Cli({"show"});
    EXPECT_EQ(wrong.status, kExitUsage);
    EXPECT_EQ(wrong.err,
              "vonnet-cli show: FILE を指定してください。\n"
              "使い方: vonnet-cli show FILE [--json]\n"
              "詳しくは 'vonnet-cli show --help' を実行してください。\n");
}

// Runs the test in another folder, and goes back afterwards.
class InFolder {
  public:
    // The former folder is saved in the initializer list, before the body changes it. The working
    // folder belongs to the whole process, so until this object is gone each relative path is
    // resolved against the new one.
    explicit InFolder(const std::filesystem::path& folder)
        : former_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Also runs when a failed ASSERT leaves the test early, so that later tests start from the
    // folder they expect.
    ~InFolder() { std::filesystem::current_path(former_); }
    // Not copyable, because each copy would go back to the former folder at the end of its own
    // life, perhaps while the test still needs the new one.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    std::filesystem::path former_;
};

// After --, an argument that looks like an option is a FILE.
TEST(Usage, DoubleDashEndsTheOptions) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const std::string sample = std::string(VONNET_SAMPLES_DIR) + "/LX-900AW.dat";
    // The reference outputs are taken before the folder is changed, so the samples path works even
    // if it is a relative one.
    const CliResult inspected = Cli({"inspect", sample});
    const CliResult shown = Cli({"show", sample});
    ASSERT_EQ(inspected.status, kExitOk) << inspected.err;
    test::TempDir dir;
    // The copies are named exactly like two options. They have to be opened by bare name from
    // inside their folder, since with a folder in front the argument would no longer begin with a
    // dash.
    std::filesystem::copy_file(sample, dir.path() / "--json");
    std::filesystem::copy_file(sample, dir.path() / "-h");
    // Made after dir and so destroyed before it: the process has left the temporary folder by the
    // time dir goes.
    const InFolder inFolder(dir.path());

    const CliResult file = Cli({"inspect", "--", "--json"});
    EXPECT_EQ(file.status, kExitOk) << file.err;
    EXPECT_EQ(file.out, inspected.out) << "the text form of the file named --json";
    // Without the double dash the same word is the option again, so FILE is missing even though a
    // file of that name lies in the folder.
    const CliResult option = Cli({"inspect", "--json"});
    EXPECT_EQ(option.status, kExitUsage);
    EXPECT_TRUE(option.err.starts_with("vonnet-cli inspect: FILE is required\n")) << option.err;

    const CliResult rows = Cli({"show", "--", "-h"});
    EXPECT_EQ(rows.status, kExitOk) << rows.err;
    EXPECT_EQ(rows.out, shown.out);
    // The counterpart for -h: without the double dash it asks for the help, and the file named -h
    // is not read.
    EXPECT_TRUE(Cli({"show", "-h"}).out.starts_with("Usage: vonnet-cli show FILE"));
}

}  // namespace
}  // namespace vonnet::cli
