// vonnet-cli speaks one language per run: the same command lines as processes of their own,
// in a run whose environment chooses English and in one that chooses Japanese (without a
// generated locale). An English run prints nothing but ASCII; a Japanese run prints its
// help, errors and notices in Japanese, with no English words of its own left in them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "tests/emulator/InProcessDaemon.h"
#include "tests/emulator/PluggedUnits.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using namespace std::chrono_literals;

// Runs vonnet-cli as a child process once for each pairing of a command line with a language
// environment, six by three, and checks the exit status and the printed text. One in-process
// daemon and its control client serve the whole suite, while each case gets a home folder of its
// own. The test body plugs a unit where the case names one, runs the program and joins its two
// output streams. It then looks for the expected fragments of that language and scans the whole
// output for traces of the other one.
const std::string kHistory = VONNET_SAMPLES_DIR "/LX-900AW.dat";

struct Language {
    const char* name;
    // With neither LANG nor LC_ALL here, the child sees none at all, because Environment() passes
    // nothing on from the test's own process.
    std::vector<std::string> variables;  // NAME=VALUE
    bool noLocales;                      // LOCPATH names an empty folder
    bool english;
};

// One command line with its expectations for both languages. The fragments are searched for one by
// one, so they need not be the whole output or stand in its order.
struct Invocation {
    const char* name;
    std::vector<std::string> args;
    const char* plug;     // the model of a unit connected before the run; null for none
    std::string answers;  // standard input
    // The same in either language: 0 for help, 1 for a declined copy, 2 for a wrong command line,
    // 124 for a wait that ran out.
    int status;
    std::vector<std::string> english;   // what an English run prints, among the rest
    std::vector<std::string> japanese;  // what a Japanese run prints
};

// googletest finds this overload by the argument's type, so it has to stay in the namespace of
// Language. Without it a failure would describe the parameter by its raw bytes.
void PrintTo(const Language& language, std::ostream* os) {
    *os << language.name;
}

void PrintTo(const Invocation& invocation, std::ostream* os) {
    *os << invocation.name;
}

// The first byte outside ASCII, as "byte N"; empty when there is none.
std::string FirstNonAscii(const std::string& text) {
    // The cast matters where char is signed: there the byte 0xE4 would compare as -28 and pass for
    // ASCII.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            return "byte " + std::to_string(i) + " of\n" + text;
        }
    }
    return {};
}

// Whole words only. A Japanese message still begins with "vonnet-cli inspect:", and the token
// "inspect" there is part of the command line, not English text. A new command of three or more
// plain letters that such output prints has to join this list.
bool IsCommandName(const std::string& word) {
    for (const char* name :
         {"inspect", "show", "encode", "copy", "plan", "set", "help", "version", "log"}) {
        if (word == name) {
            return true;
        }
    }
    return false;
}

// The English words of a text: runs of three or more lower-case letters standing alone
// between blanks and punctuation. Option names (--yes), metavariables (FILE), paths
// (cli-json.md, PREFIX/lib/vonnet), y/N and the command names are no such words.
std::vector<std::string> EnglishWords(const std::string& text) {
    std::vector<std::string> words;
    std::string token;
    // Judges the token gathered so far and empties it. An empty token, as between two blanks,
    // fails the length test, so runs of separators add nothing.
    const auto finish = [&] {
        bool letters = token.size() >= 3;
        for (const char c : token) {
            letters = letters && c >= 'a' && c <= 'z';
        }
        if (letters && !IsCommandName(token)) {
            words.push_back(token);
        }
        // Rejected tokens are cleared too, or the next word would be glued to them.
        token.clear();
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above separate, so a word set directly against Japanese text is still
        // judged by itself. Hyphen, slash, dot and equals sign do not: "[--timeout SECONDS]" gives
        // "--timeout" and "SECONDS", refused for the hyphens and the capitals.
        if (byte >= 0x80 || byte <= 0x20 ||
            std::string_view("()[]{},;:'\"|!?").find(c) != std::string_view::npos) {
            finish();
        } else {
            token += c;
        }
    }
    // A text may end without a separator; its last word is judged here.
    finish();
    return words;
}

class LanguageRun : public ::testing::TestWithParam<std::tuple<Invocation, Language>> {
  protected:
    static void SetUpTestSuite() {
        daemon_ = std::make_unique<emu::test::InProcessDaemon>();
        // The assertion leaves the function on failure, so no client is made for a daemon that did
        // not start.
        ASSERT_TRUE(daemon_->started()) << daemon_->error();
        control_ = std::make_unique<emu::ControlClient>(daemon_->socketPath());
    }
    static void TearDownTestSuite() {
        // The client goes first, while the daemon it talks to still exists.
        control_.reset();
        daemon_.reset();
    }

    const Invocation& invocation() const { return std::get<0>(GetParam()); }
    const Language& language() const { return std::get<1>(GetParam()); }

    // Only what the case sets, so that neither the machine's locale nor a module in the
    // user's folder can decide.
    std::vector<std::string> Environment() const {
        std::vector<std::string> environment = {
            "HOME=" + home_.path().string(),
            "XDG_CONFIG_HOME=" + (home_.path() / "config").string(),
            std::string(emu::posix::kSocketEnvironment) + "=" + daemon_->socketPath(),
        };
        // glibc looks for its locales in LOCPATH. With an empty folder there, ja_JP.UTF-8 cannot
        // be loaded even where it is installed, and the program has to choose from the variable's
        // text.
        if (language().noLocales) {
            environment.push_back("LOCPATH=" + (home_.path() / "no-locales").string());
        }
        environment.insert(environment.end(), language().variables.begin(),
                           language().variables.end());
        return environment;
    }

    static std::unique_ptr<emu::test::InProcessDaemon> daemon_;
    static std::unique_ptr<emu::ControlClient> control_;
    // googletest builds a new fixture object for each case, so no files pass from one case to the
    // next.
    test::TempDir home_;
};

std::unique_ptr<emu::test::InProcessDaemon> LanguageRun::daemon_;
std::unique_ptr<emu::ControlClient> LanguageRun::control_;

TEST_P(LanguageRun, PrintsOneLanguage) {
    std::filesystem::create_directories(home_.path() / "config");
    std::filesystem::create_directories(home_.path() / "no-locales");
    // The daemon outlives the case, and CopyTimedOut relies on finding no base unit connected. A
    // unit left over from CopyAnsweredNo would spoil it.
    emu::test::PluggedUnits units(*control_);
    if (invocation().plug != nullptr) {
        ASSERT_NE(units.Plug(invocation().plug), 0u);
    }
    std::vector<std::string> argv = {VONNET_CLI_PROGRAM};
    argv.insert(argv.end(), invocation().args.begin(), invocation().args.end());
    const test::ProgramRun run = test::RunProgram(argv, Environment(), invocation().answers, 30s);
    // The status is optional and is dereferenced on the next line, so this has to stop the test
    // when it is empty.
    ASSERT_TRUE(run.status.has_value()) << run.out << run.err;
    EXPECT_EQ(*run.status, invocation().status) << run.out << run.err;

    // Joined, so that the checks hold whichever stream a text goes to.
    const std::string output = run.out + run.err;
    for (const std::string& part :
         language().english ? invocation().english : invocation().japanese) {
        EXPECT_NE(output.find(part), std::string::npos) << part << "\nin\n" << output;
    }
    if (language().english) {
        // The sample's own Japanese texts are never printed by these commands.
        EXPECT_EQ(FirstNonAscii(output), "");
    } else {
        // Compared with an empty list rather than tested for emptiness, so that a failure shows
        // the words found.
        EXPECT_EQ(EnglishWords(output), std::vector<std::string>{}) << output;
    }
}

// The usage fragments also fix the layout. The continuation line is indented by 23 blanks in
// English and 24 in Japanese, since "Usage: " takes 7 columns and "使い方: " takes 8, with three
// characters of double width. In CopyAnsweredNo the answer comes through standard input and is not
// echoed, so the closing message follows "[y/N] " on the same line.
INSTANTIATE_TEST_SUITE_P(
    Commands, LanguageRun,
    ::testing::Combine(
        ::testing::Values(
            Invocation{
                "CopyHelp",
                {"copy", "--help"},
                nullptr,
                "",
                0,
                {"Usage: vonnet-cli copy FILE [--yes] [--serial SERIAL] [--no-verify] "
                 "[--comm-library PATH]\n                       [--timeout SECONDS] "
                 "[--quiet | --verbose] [--json]\n",
                 "\nOptions:\n", "\n  FILE                    the settings history to write\n",
                 "\nExit status: 0 the settings were copied"},
                {"使い方: vonnet-cli copy FILE [--yes] [--serial SERIAL] [--no-verify] "
                 "[--comm-library PATH]\n                        [--timeout SECONDS] "
                 "[--quiet | --verbose] [--json]\n",
                 "\nオプション:\n", "\n  FILE                    書き込む設定履歴\n",
                 "\n  -y,--yes                確認しない: 確認の文を表示し、",
                 "\n終了ステータス: 0 設定をコピーした"}},
            Invocation{"ShowHelp",
                       {"show", "--help"},
                       nullptr,
                       "",
                       0,
                       {"Usage: vonnet-cli show FILE [--json]\n",
                        "\n  --json                  the rows as one JSON array (cli-json.md)\n"},
                       {"使い方: vonnet-cli show FILE [--json]\n",
                        "\n引数:\n  FILE                    設定履歴ファイル（平文の XML または"
                        "暗号化したもの）\n",
                        "\n  -h,--help               このヘルプを表示して終了\n"}},
            Invocation{"InspectUnknownOption",
                       {"inspect", "--bogus", "x"},
                       nullptr,
                       "",
                       2,
                       {"vonnet-cli inspect: The following argument was not expected: --bogus\n"
                        "Usage: vonnet-cli inspect FILE [--json]\n"
                        "Run 'vonnet-cli inspect --help' for more.\n"},
                       {"vonnet-cli inspect: 次の引数は使えません: --bogus\n"
                        "使い方: vonnet-cli inspect FILE [--json]\n"
                        "詳しくは 'vonnet-cli inspect --help' を実行してください。\n"}},
            Invocation{
                "ChannelOutOfRange",
                {"base-channel", "set", "--group", "1", "--channel", "99"},
                nullptr,
                "",
                2,
                {"vonnet-cli base-channel set: --channel: 99 is outside the range 0 to 25\n"},
                {"vonnet-cli base-channel set: --channel: 99 は 0 から 25 までの範囲外"
                 "です。\n使い方: vonnet-cli base-channel set --group N"}},
            Invocation{
                "CopyAnsweredNo",
                {"copy", kHistory, "--comm-library", VONNET_EMU_COMM_LIBRARY},
                "LX-900AW",
                "n\n",
                1,
                {"Continue?\n\nHistory file: ", "\n[y/N] Nothing was written.\n"},
                {"よろしいですか？\n\n設定履歴ファイル: ", "\n[y/N] 何も書き込んでいません。\n"}},
            Invocation{
                "CopyTimedOut",
                {"copy", kHistory, "--timeout", "1", "--comm-library", VONNET_EMU_COMM_LIBRARY},
                nullptr,
                "",
                124,
                {"(Ctrl-C: cancel)\n",
                 "vonnet-cli copy: no base unit was connected within 1 second; nothing "
                 "was written\n"},
                {"（Ctrl-C で中止）\n",
                 "vonnet-cli copy: 1 秒以内に親機が接続されませんでした。何も書き込んで"
                 "いません。\n"}}),
        ::testing::Values(Language{"VonnetLangEn", {"VONNET_LANG=en"}, false, true},
                          Language{"LangEnUsWithoutLocales", {"LANG=en_US.UTF-8"}, true, true},
                          Language{"LangJaJpWithoutLocales", {"LANG=ja_JP.UTF-8"}, true, false})),
    [](const ::testing::TestParamInfo<std::tuple<Invocation, Language>>& param) {
        // Gives names such as CopyHelp_VonnetLangEn. googletest accepts only letters, digits and
        // underscores here and wants each name once, which binds the name fields of both structs.
        return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
    });

}  // namespace
}  // namespace vonnet
