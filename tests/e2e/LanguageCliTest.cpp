// vonnet-cli as a program of its own, in the language its environment chooses: show's labels
// and the copy's wait, question and notices, through libvonnet-emu-comm.so and a daemon of
// this test. The child's environment holds only what a case sets, so that the machine's own
// locale, VONNET_LANG or a module in the user's folder cannot decide; LOCPATH pointed at an
// empty folder stands for a machine where no locale is generated.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/CopyFlow.h"
#include "core/base/Format.h"
#include "core/base/LanguageModule.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/text/Cp932.h"
#include "core/wait/WaitForBaseUnit.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "tests/emulator/InProcessDaemon.h"
#include "tests/emulator/PluggedUnits.h"
#include "tests/support/CliRun.h"
#include "tests/support/JapaneseText.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using namespace std::chrono_literals;

const std::string kEnglishModule = VONNET_SOURCE_DIR "/resources/lang/en.lang";
const std::string kHistory = VONNET_SAMPLES_DIR "/LX-900AW.dat";
constexpr std::uint32_t kAwHistorySerial = 0x50A03A7C;

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A child process with its standard input on a pipe of ours and its standard output and
// error together on another, as a terminal would show them.
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        for (const int fd : {in[0], in[1], out[0], out[1]}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        std::vector<std::string> argStore = args;
        std::vector<std::string> envStore = environment;
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& arg : argStore) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        for (std::string& variable : envStore) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        started_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~Child() {
        CloseInput();
        if (out_ >= 0) {
            ::close(out_);
        }
        if (started_ && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return started_; }
    const std::string& output() const { return output_; }

    void Write(const std::string& text) {
        if (in_ >= 0) {
            EXPECT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        }
    }
    void CloseInput() {
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
    }

    // Reads until the output holds text; false when the time runs out or the output ends
    // first.
    bool ReadUntil(const std::string& text, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (output_.find(text) == std::string::npos) {
            if (!ReadSome(deadline)) {
                return false;
            }
        }
        return true;
    }

    // Reads to the end of the output and waits for the exit status; none when the time
    // runs out (the child is then killed) or it did not exit by itself.
    std::optional<int> Finish(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (ReadSome(deadline)) {
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        int status = 0;
        reaped_ = ::waitpid(pid_, &status, 0) == pid_;
        if (!reaped_ || !WIFEXITED(status)) {
            return std::nullopt;
        }
        return WEXITSTATUS(status);
    }

  private:
    bool ReadSome(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0) {
            return false;
        }
        pollfd readable{out_, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        std::array<char, 4096> buffer{};
        const ssize_t got = ::read(out_, buffer.data(), buffer.size());
        if (got <= 0) {
            return false;
        }
        output_.append(buffer.data(), static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = 0;
    bool started_ = false;
    bool reaped_ = false;
    int in_ = -1;
    int out_ = -1;
    std::string output_;
};

struct LanguageCase {
    const char* name;
    std::vector<std::string> variables;  // NAME=VALUE
    bool noLocales;                      // LOCPATH names an empty folder
    bool english;
};

class LanguageCli : public ::testing::TestWithParam<LanguageCase> {
  protected:
    static void SetUpTestSuite() {
        daemon_ = std::make_unique<emu::test::InProcessDaemon>();
        ASSERT_TRUE(daemon_->started()) << daemon_->error();
        control_ = std::make_unique<emu::ControlClient>(daemon_->socketPath());
    }
    static void TearDownTestSuite() {
        control_.reset();
        daemon_.reset();
    }
    void SetUp() override {
        std::filesystem::create_directories(home_.path() / "config");
        std::filesystem::create_directories(home_.path() / "no-locales");
        // The texts the child must print, from the table it should have chosen.
        if (GetParam().english) {
            ASSERT_TRUE(InstallLanguageModule(kEnglishModule).loaded);
        }
    }
    void TearDown() override { UninstallLanguageModule(); }

    std::vector<std::string> Environment() const {
        std::vector<std::string> environment = {
            "HOME=" + home_.path().string(),
            "XDG_CONFIG_HOME=" + (home_.path() / "config").string(),
            std::string(emu::posix::kSocketEnvironment) + "=" + daemon_->socketPath(),
        };
        if (GetParam().noLocales) {
            environment.push_back("LOCPATH=" + (home_.path() / "no-locales").string());
        }
        environment.insert(environment.end(), GetParam().variables.begin(),
                           GetParam().variables.end());
        return environment;
    }

    std::unique_ptr<Child> Start(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {VONNET_CLI_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        auto child = std::make_unique<Child>(argv, Environment());
        EXPECT_TRUE(child->started());
        return child;
    }

    std::unique_ptr<Child> StartCopy() const {
        return Start({"copy", kHistory, "--comm-library", VONNET_EMU_COMM_LIBRARY});
    }

    std::uint32_t Plug(const std::string& model) { return units_.Plug(model); }

    // An English run prints no Japanese at all; a Japanese run prints its own texts in
    // Japanese.
    static void ExpectLanguage(const std::string& output) {
        if (GetParam().english) {
            EXPECT_EQ(test::FirstJapaneseRun(output), "") << output;
        } else {
            EXPECT_NE(test::FirstJapaneseRun(output), "") << output;
        }
    }

    static std::unique_ptr<emu::test::InProcessDaemon> daemon_;
    static std::unique_ptr<emu::ControlClient> control_;
    test::TempDir home_;
    emu::test::PluggedUnits units_{*control_};
};

std::unique_ptr<emu::test::InProcessDaemon> LanguageCli::daemon_;
std::unique_ptr<emu::ControlClient> LanguageCli::control_;

TEST_P(LanguageCli, ShowPrintsTheLabelsOfTheLocale) {
    // The same command in this process, with the table the child should have chosen.
    const test::CliResult expected = test::Cli({"show", kHistory});
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_EQ(expected.err, "");

    const auto child = Start({"show", kHistory});
    child->CloseInput();
    EXPECT_EQ(child->Finish(30s), 0);
    EXPECT_EQ(child->output(), expected.out);

    // The rows show the history's own texts (names, subjects) as they are, Japanese in this
    // sample whatever the language; nothing else of an English run is Japanese. A text of
    // the history is in both languages' output, and is either written in the file as it
    // is or part of no text of the program's table (a name from the registration table).
    const std::string fileText = FromCp932(ReadAll(kHistory));
    const test::CliResult japanese = [] {
        UninstallLanguageModule();
        return test::Cli({"show", kHistory});
    }();
    if (GetParam().english) {
        ASSERT_TRUE(InstallLanguageModule(kEnglishModule).loaded);
    }
    const std::vector<std::string> runs = test::JapaneseRuns(child->output());
    if (GetParam().english) {
        ASSERT_FALSE(runs.empty()) << "the sample is meant to hold Japanese names";
    }
    for (const std::string& run : runs) {
        EXPECT_NE(japanese.out.find(run), std::string::npos) << run;
        if (!GetParam().english || fileText.find(run) != std::string::npos) {
            continue;
        }
        for (const StringEntry& entry : BuiltInStringTable()) {
            EXPECT_EQ(std::string_view(entry.text).find(run), std::string_view::npos)
                << "\"" << run << "\" of text " << entry.id << " in an English run";
        }
    }
    const std::string& output = child->output();
    EXPECT_NE(output.find(LoadResString(ids::kModelLabel) + "\t"), std::string::npos) << output;
    EXPECT_NE(output.find(LoadResString(ids::kBaseSettingsGroup) + "\n"), std::string::npos)
        << output;
}

TEST_P(LanguageCli, CopyWaitsAsksAndReportsInTheLanguageOfTheLocale) {
    const auto child = StartCopy();
    // No unit yet: the wait's instruction comes first.
    ASSERT_TRUE(child->ReadUntil(BaseUnitWaitMessage(), 20s)) << child->output();
    const std::uint32_t serial = Plug("LX-900AW");
    ASSERT_TRUE(child->ReadUntil("[y/N]", 20s)) << child->output();
    child->Write("y\n");
    child->CloseInput();
    EXPECT_EQ(child->Finish(60s), 0) << child->output();

    const std::string& output = child->output();
    EXPECT_NE(output.find(FormatText(LoadResString(ids::kWaitCancelHint), {BaseUnitWaitMessage()})),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(CopyConfirmationText(kAwHistorySerial, serial)), std::string::npos)
        << output;
    EXPECT_NE(output.find(CopySuccessText(serial)), std::string::npos) << output;
    ExpectLanguage(output);
    // The history's Japanese texts reach the unit whole whatever locale the run set.
    std::string dump;
    ASSERT_TRUE(control_->Dump(serial, false, false, dump).ok());
    EXPECT_NE(dump.find("NAME = 第二工場 ライン監視"), std::string::npos) << dump;
}

TEST_P(LanguageCli, ACopyAnsweredNoSaysSoInTheLanguageOfTheLocale) {
    const std::uint32_t serial = Plug("LX-900AW");
    const auto child = StartCopy();
    child->Write("n\n");
    child->CloseInput();
    EXPECT_EQ(child->Finish(30s), 1) << child->output();

    const std::string& output = child->output();
    EXPECT_NE(output.find(CopyConfirmationText(kAwHistorySerial, serial)), std::string::npos)
        << output;
    EXPECT_NE(output.find(LoadResString(ids::kNothingWritten)), std::string::npos) << output;
    EXPECT_EQ(output.find(CopySuccessText(serial)), std::string::npos) << output;
    ExpectLanguage(output);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageCli,
    ::testing::Values(
        LanguageCase{"LangEnUs", {"LANG=en_US.UTF-8"}, false, true},
        LanguageCase{"LangEnUsWithoutLocales", {"LANG=en_US.UTF-8"}, true, true},
        LanguageCase{"LcAllEnGbOverLangJa", {"LC_ALL=en_GB", "LANG=ja_JP.UTF-8"}, true, true},
        LanguageCase{"VonnetLangEnOverLangJa", {"VONNET_LANG=en", "LANG=ja_JP.UTF-8"}, false, true},
        LanguageCase{"LangJaJp", {"LANG=ja_JP.UTF-8"}, false, false},
        LanguageCase{"LangJaJpWithoutLocales", {"LANG=ja_JP.UTF-8"}, true, false},
        LanguageCase{
            "LcMessagesJaOverLangEn", {"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, true, false},
        LanguageCase{"NoLocaleVariables", {}, true, false}),
    [](const ::testing::TestParamInfo<LanguageCase>& param) { return param.param.name; });

}  // namespace
}  // namespace vonnet
