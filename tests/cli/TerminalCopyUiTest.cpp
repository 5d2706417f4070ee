// The copy's terminal: the y/N answer, the wait with its instruction, dots and Ctrl-C, and
// where the messages go. The USB library and the clock are the tests' fakes.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>

#include "cli/TerminalCopyUi.h"
#include "core/base/StringTable.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet::cli {
namespace {

struct Answer {
    const char* line;
    bool yes;
};

class YesAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(YesAnswers, OnlyYOrYesInAnyCaseMeanYes) {
    EXPECT_EQ(IsYesAnswer(GetParam().line), GetParam().yes) << '"' << GetParam().line << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Lines, YesAnswers,
    ::testing::Values(Answer{"y", true}, Answer{"Y", true}, Answer{"yes", true},
                      Answer{"YES", true}, Answer{"yEs", true}, Answer{"  y \t", true},
                      Answer{"yes\r", true}, Answer{"", false}, Answer{" ", false},
                      Answer{"n", false}, Answer{"no", false}, Answer{"ye", false},
                      Answer{"yess", false}, Answer{"y y", false}, Answer{"yes please", false},
                      Answer{"1", false}, Answer{"はい", false}));

constexpr std::uint32_t kAw = 0x00A00005;

class TerminalUi : public ::testing::Test {
  protected:
    TerminalCopyUi Make(const std::string& input, TerminalCopyOptions options = {}) {
        in_.str(input);
        return TerminalCopyUi(library_, clock_, in_, out_, err_, std::move(options));
    }

    test::FakeCommLibrary library_;
    test::FakeClock clock_;
    std::istringstream in_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(TerminalUi, AsksAndReadsOneLine) {
    TerminalCopyUi ui = Make("y\nn\n");
    EXPECT_TRUE(ui.Confirm("write?", "Vonnet"));
    EXPECT_FALSE(ui.Confirm("again?", "Vonnet"));
    EXPECT_EQ(out_.str(), "write?\n[y/N] again?\n[y/N] ");
}

TEST_F(TerminalUi, EndOfInputIsNo) {
    TerminalCopyUi ui = Make("");
    EXPECT_FALSE(ui.Confirm("write?", "Vonnet"));
    EXPECT_EQ(out_.str(), "write?\n[y/N] \n");
}

TEST_F(TerminalUi, WithYesTheTextIsShownAndNothingIsRead) {
    int confirmed = 0;
    TerminalCopyOptions options;
    options.assumeYes = true;
    options.onConfirmed = [&confirmed] { ++confirmed; };
    TerminalCopyUi ui = Make("n\n", std::move(options));
    EXPECT_TRUE(ui.Confirm("write?", "Vonnet"));
    EXPECT_EQ(out_.str(), "write?\n");
    EXPECT_EQ(confirmed, 1);
    std::string left;
    EXPECT_TRUE(std::getline(in_, left));
    EXPECT_EQ(left, "n");
}

TEST_F(TerminalUi, TheHookRunsOnlyForYes) {
    int confirmed = 0;
    TerminalCopyOptions options;
    options.onConfirmed = [&confirmed] { ++confirmed; };
    TerminalCopyUi ui = Make("no\nyes\n", std::move(options));
    EXPECT_FALSE(ui.Confirm("write?", "Vonnet"));
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(ui.Confirm("write?", "Vonnet"));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(TerminalUi, CtrlCAtTheQuestionIsNo) {
    std::atomic<bool> interrupted{true};
    TerminalCopyOptions options;
    options.interrupted = &interrupted;
    TerminalCopyUi ui = Make("y\n", std::move(options));
    EXPECT_FALSE(ui.Confirm("write?", "Vonnet"));
}

TEST_F(TerminalUi, MessagesOnStandardOutputFailuresOnStandardError) {
    TerminalCopyUi ui = Make("");
    ui.ShowMessage("copied", "Vonnet", MessageStyle::Plain);
    ui.ShowMessage("failed\n( WUINF = 1028 )", "Vonnet", MessageStyle::Warning);
    EXPECT_EQ(out_.str(), "copied\n");
    EXPECT_EQ(err_.str(), "failed\n( WUINF = 1028 )\n");
}

TEST_F(TerminalUi, KeepsTheControlStatesItIsGiven) {
    TerminalCopyUi ui = Make("");
    EXPECT_TRUE(ui.IsEnabled(CopyControl::Start));
    ui.SetEnabled(CopyControl::Start, false);
    EXPECT_FALSE(ui.IsEnabled(CopyControl::Start));
    EXPECT_TRUE(ui.IsEnabled(CopyControl::PathBox));
}

TEST_F(TerminalUi, AConnectedUnitIsTakenWithoutAWord) {
    library_.AddUnit(kSelectorLX900, kAw);
    TerminalCopyUi ui = Make("");
    EXPECT_EQ(ui.WaitForUnit("Vonnet"), kAw);
    EXPECT_EQ(out_.str(), "");
    EXPECT_TRUE(clock_.sleeps().empty());
}

TEST_F(TerminalUi, WaitsWithADotASecondUntilTheUnitComes) {
    // The unit is connected during the third second of the wait.
    bool plugged = false;
    library_.SetOnCall([this, &plugged](const test::CommCallRecord& call) {
        if (call.call == test::CommCall::GetConnectNum && clock_.now() >= 3000 && !plugged) {
            library_.AddUnit(kSelectorLX900, kAw);
            plugged = true;
        }
    });
    TerminalCopyOptions options;
    options.showProgress = true;
    TerminalCopyUi ui = Make("", std::move(options));
    EXPECT_EQ(ui.WaitForUnit("Vonnet"), kAw);
    EXPECT_EQ(out_.str(), LoadResString(2108) + " (Ctrl-C: cancel)\n...\n");
}

TEST_F(TerminalUi, CtrlCEndsTheWaitAtTheNextTick) {
    std::atomic<bool> interrupted{false};
    library_.SetOnCall([this, &interrupted](const test::CommCallRecord& /*call*/) {
        if (clock_.now() >= 2000) {
            interrupted.store(true);
        }
    });
    TerminalCopyOptions options;
    options.interrupted = &interrupted;
    TerminalCopyUi ui = Make("", std::move(options));
    EXPECT_EQ(ui.WaitForUnit("Vonnet"), 0u);
    // Without a terminal there are no dots.
    EXPECT_EQ(out_.str(), LoadResString(2108) + " (Ctrl-C: cancel)\n");
    EXPECT_GE(clock_.now(), 3000u);
    EXPECT_LE(clock_.now(), 4000u);
}

}  // namespace
}  // namespace vonnet::cli
