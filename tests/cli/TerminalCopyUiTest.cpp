// The copy's terminal: the y/N answer, the wait with its instruction, dots, Ctrl-C and its
// time limit, --quiet, the progress line, and where the texts go: results on standard
// output, everything else on standard error. The USB library and the clock are the tests'
// fakes.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "cli/TerminalCopyUi.h"
#include "core/base/StringTable.h"
#include "core/platform/Terminal.h"
#include "core/recovery/RecoverSettings.h"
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

// Blanks around the word don't matter, nor does the carriage return left by a CRLF line end, but
// the whole remaining line must be the word: "ye", "yess" and "y y" are all no. Only the Latin
// words count, so a Japanese yes is a no as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, YesAnswers,
    ::testing::Values(Answer{"y", true}, Answer{"Y", true}, Answer{"yes", true},
                      Answer{"YES", true}, Answer{"yEs", true}, Answer{"  y \t", true},
                      Answer{"yes\r", true}, Answer{"", false}, Answer{" ", false},
                      Answer{"n", false}, Answer{"no", false}, Answer{"ye", false},
                      Answer{"yess", false}, Answer{"y y", false}, Answer{"yes please", false},
                      Answer{"1", false}, Answer{"はい", false}));

// The serial number of the fake unit. It must not be 0, because WaitForUnit returns 0 when it took
// no unit.
constexpr std::uint32_t kAw = 0x00A00005;

class TerminalUi : public ::testing::Test {
  protected:
    // The UI works on the fixture's own streams, library and clock, so a second UI made in the
    // same test adds to the same output and goes on from the same fake time. Setting the input
    // text does not clear the stream's end-of-file state.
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

TEST_F(TerminalUi, AsksAndReadsOneLineOnStandardError) {
    TerminalCopyUi ui = Make("y\nn\n");
    EXPECT_TRUE(ui.Confirm("write?", "Vonnet"));
    EXPECT_FALSE(ui.Confirm("again?", "Vonnet"));
    // Each question takes one line of the input. The prompt has no newline after it, because on a
    // terminal the user's Enter supplies it; here the second question follows directly.
    EXPECT_EQ(err_.str(), "write?\n[y/N] again?\n[y/N] ");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(TerminalUi, EndOfInputIsNo) {
    TerminalCopyUi ui = Make("");
    EXPECT_FALSE(ui.Confirm("write?", "Vonnet"));
    // With no line typed there is no Enter either, so the UI ends the prompt's line itself.
    EXPECT_EQ(err_.str(), "write?\n[y/N] \n");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(TerminalUi, WithYesTheTextIsShownAndNothingIsRead) {
    TerminalCopyOptions options;
    options.assumeYes = true;
    TerminalCopyUi ui = Make("n\n", std::move(options));
    EXPECT_TRUE(ui.Confirm("write?", "Vonnet"));
    EXPECT_EQ(err_.str(), "write?\n");
    EXPECT_EQ(out_.str(), "");
    // Reading the input after the question shows that the "n" was left in it: the yes came from
    // the option alone.
    std::string left;
    EXPECT_TRUE(std::getline(in_, left));
    EXPECT_EQ(left, "n");
}

TEST_F(TerminalUi, CtrlCAtTheQuestionIsNo) {
    // The flag is set before the question is asked, so the "y" already waiting in the input must
    // not count. The options hold only a pointer to the flag, which therefore has to outlive the
    // UI.
    std::atomic<bool> interrupted{true};
    TerminalCopyOptions options;
    options.interrupted = &interrupted;
    TerminalCopyUi ui = Make("y\n", std::move(options));
    EXPECT_FALSE(ui.Confirm("write?", "Vonnet"));
}

// An input that notes, when the answer is read, what Ctrl-C would do at that moment.
class WatchingInput : public std::streambuf {
  public:
    explicit WatchingInput(std::string line) : line_(std::move(line)) {}
    // Starts as the default action, so the check for a handler also fails if the input is never
    // read.
    void (*handlerAtRead)(int) = SIG_DFL;

  protected:
    // The stream calls this when its buffer is empty. The first call notes the SIGINT handler and
    // hands over the whole line, so the handler is recorded once, at the start of the read; after
    // the last character it reports the end of input. The line must not be empty, as its first
    // character is returned.
    int_type underflow() override {
        if (!read_) {
            struct sigaction current {};
            ::sigaction(SIGINT, nullptr, &current);
            handlerAtRead = current.sa_handler;
            read_ = true;
            setg(line_.data(), line_.data(), line_.data() + line_.size());
            return traits_type::to_int_type(line_.front());
        }
        return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
    }

  private:
    std::string line_;
    bool read_ = false;
};

TEST_F(TerminalUi, CtrlCIsCaughtWhileTheQuestionIsAskedAndOnlyThen) {
    // The request flag is shared with the rest of the program; one left set by an earlier test
    // would turn the answer into no.
    platform::ClearInterruptRequest();
    WatchingInput watching("y\n");
    std::istream in(&watching);
    TerminalCopyOptions options;
    options.interrupted = &platform::InterruptRequested();
    options.guardInterrupts = true;
    // Built directly, because Make ties the UI to the fixture's own input stream.
    TerminalCopyUi ui(library_, clock_, in, out_, err_, std::move(options));
    EXPECT_TRUE(ui.Confirm("write?", "Vonnet"));
    EXPECT_NE(watching.handlerAtRead, SIG_DFL) << "Ctrl-C would have ended the program";
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    // The handler is in place for the question only. Once Confirm has returned, the default action
    // must be back.
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "the copy that follows can be ended by Ctrl-C";
}

TEST_F(TerminalUi, ResultsOnStandardOutputFailuresOnStandardError) {
    TerminalCopyUi ui = Make("");
    // The style chooses the stream: a plain message is a result, a warning is a failure. A notice
    // goes to standard error in either case.
    ui.ShowMessage("copied", "Vonnet", MessageStyle::Plain);
    ui.ShowMessage("failed\n( WUINF = 1028 )", "Vonnet", MessageStyle::Warning);
    ui.Notice("Nothing was written.");
    EXPECT_EQ(out_.str(), "copied\n");
    EXPECT_EQ(err_.str(), "failed\n( WUINF = 1028 )\nNothing was written.\n");
}

TEST_F(TerminalUi, QuietLeavesOutTheNoticesButAsksItsQuestion) {
    TerminalCopyOptions options;
    options.quiet = true;
    options.showProgress = true;
    // The options are copied here, not moved, because they are changed and used again for the
    // second UI below.
    TerminalCopyUi ui = Make("y\n", options);
    EXPECT_TRUE(ui.Confirm("write?", "Vonnet"));
    ui.Notice("Nothing was written.");
    ui.ShowMessage("copied", "Vonnet", MessageStyle::Plain);
    ui.ShowMessage("failed", "Vonnet", MessageStyle::Warning);
    // Quiet drops the notice, but the question, the warning and the result stay.
    EXPECT_EQ(err_.str(), "write?\n[y/N] failed\n");
    EXPECT_EQ(out_.str(), "copied\n");

    // Neither the confirmation taken as yes nor the wait's instruction and dots.
    err_.str("");
    options.assumeYes = true;
    options.waitLimitMs = 2000;
    TerminalCopyUi quiet = Make("", options);
    // Without quiet, a question answered by assumeYes still prints its text, as the test above
    // shows; with both options nothing is printed.
    EXPECT_TRUE(quiet.Confirm("write?", "Vonnet"));
    // No unit is connected, so the wait runs to its limit on the fake clock and returns 0.
    EXPECT_EQ(quiet.WaitForUnit("Vonnet"), 0u);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(TerminalUi, KeepsTheControlStatesItIsGiven) {
    TerminalCopyUi ui = Make("");
    // A control counts as enabled until it is told otherwise, and disabling one leaves the others
    // alone.
    EXPECT_TRUE(ui.IsEnabled(CopyControl::Start));
    ui.SetEnabled(CopyControl::Start, false);
    EXPECT_FALSE(ui.IsEnabled(CopyControl::Start));
    EXPECT_TRUE(ui.IsEnabled(CopyControl::PathBox));
}

TEST_F(TerminalUi, AConnectedUnitIsTakenWithoutAWord) {
    library_.AddUnit(kSelectorLX900, kAw);
    TerminalCopyUi ui = Make("");
    // The unit is found by the look made before the instruction is printed, so there is neither
    // output nor a sleep.
    EXPECT_EQ(ui.WaitForUnit("Vonnet"), kAw);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "");
    EXPECT_TRUE(clock_.sleeps().empty());
}

TEST_F(TerminalUi, WaitsWithADotASecondUntilTheUnitComes) {
    // The unit is connected during the third second of the wait.
    bool plugged = false;
    // The hook runs on calls to the fake library, which lets the unit appear at a given time of
    // the fake clock. The plugged flag keeps later listings from adding it again.
    library_.SetOnCall([this, &plugged](const test::CommCallRecord& call) {
        if (call.call == test::CommCall::GetConnectNum && clock_.now() >= 3000 && !plugged) {
            library_.AddUnit(kSelectorLX900, kAw);
            plugged = true;
        }
    });
    TerminalCopyOptions options;
    options.showProgress = true;
    options.waitLimitMs = 10000;
    TerminalCopyUi ui = Make("", std::move(options));
    EXPECT_EQ(ui.WaitForUnit("Vonnet"), kAw);
    EXPECT_FALSE(ui.timedOut());
    // One dot for each second waited: the looks at 0, 1000 and 2000 ms find nothing and the one at
    // 3000 ms finds the unit, which makes three dots. The line is then ended.
    EXPECT_EQ(err_.str(), LoadResString(2108) + "（Ctrl-C で中止）\n...\n");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(TerminalUi, CtrlCEndsTheWaitAtTheNextTick) {
    std::atomic<bool> interrupted{false};
    // The flag goes up during a library call at two seconds, in the middle of a look, so the wait
    // can act on it only at a later tick.
    library_.SetOnCall([this, &interrupted](const test::CommCallRecord& /*call*/) {
        if (clock_.now() >= 2000) {
            interrupted.store(true);
        }
    });
    TerminalCopyOptions options;
    options.interrupted = &interrupted;
    options.waitLimitMs = 60000;
    TerminalCopyUi ui = Make("", std::move(options));
    EXPECT_EQ(ui.WaitForUnit("Vonnet"), 0u);
    EXPECT_FALSE(ui.timedOut()) << "Ctrl-C, not the time limit";
    // Without a terminal there are no dots.
    EXPECT_EQ(err_.str(), LoadResString(2108) + "（Ctrl-C で中止）\n");
    // The bounds allow for one tick of delay and lie far below the limit of 60 seconds, so the
    // wait ended because of the flag.
    EXPECT_GE(clock_.now(), 3000u);
    EXPECT_LE(clock_.now(), 4000u);
}

struct LimitCase {
    std::uint32_t limitMs;
    std::uint32_t endsAt;  // when the wait gives up
    int looks;             // the listings it made: one at once, then one a second
};

// TerminalUi already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WaitLimitTest : public TerminalUi, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WaitLimitTest, TheWaitGivesUpAtTheTimeLimit) {
    int looks = 0;
    library_.SetOnCall([&looks](const test::CommCallRecord& call) {
        // Counts the listings for one selector only, so a look that also asks for other families
        // still counts once. The comparison adds 1 or 0.
        looks += call.call == test::CommCall::GetConnectNum &&
                 call.family.selector == kSelectorLX900.selector;
    });
    TerminalCopyOptions options;
    options.waitLimitMs = GetParam().limitMs;
    TerminalCopyUi ui = Make("", std::move(options));
    EXPECT_EQ(ui.WaitForUnit("Vonnet"), 0u);
    EXPECT_TRUE(ui.timedOut());
    EXPECT_EQ(clock_.now(), GetParam().endsAt);
    // The first look before the instruction, the wait's own at once, one every second.
    EXPECT_EQ(looks, GetParam().looks);
    EXPECT_EQ(err_.str(), LoadResString(2108) + "（Ctrl-C で中止）\n");
}

// With 2500 ms the looks are one before the instruction and then at 0, 1000 and 2000 ms, four in
// all, and the last sleep is cut to 500 ms. With 3000 ms there are also four, since none is made
// at the limit. With 0 only the two looks at the start remain.
INSTANTIATE_TEST_SUITE_P(Limits, WaitLimitTest,
                         ::testing::Values(LimitCase{0, 0, 2}, LimitCase{1000, 1000, 2},
                                           LimitCase{3000, 3000, 4}, LimitCase{2500, 2500, 4}));

class LateUnit : public TerminalUi {
  protected:
    // The unit is plugged in at two seconds.
    void SetUp() override {
        // The unit appears with the first listing at or after two seconds, and a look made at that
        // very time already finds it. Nothing is added unless a listing is asked for, so plugged_
        // also tells whether such a look was made.
        library_.SetOnCall([this](const test::CommCallRecord& call) {
            if (call.call == test::CommCall::GetConnectNum && clock_.now() >= 2000 && !plugged_) {
                plugged_ = true;
                library_.AddUnit(kSelectorLX900, kAw);
            }
        });
    }

    // The UI lives only in this call, so its time-out state is handed out through the reference.
    std::uint32_t WaitWithLimit(std::uint32_t limitMs, bool& timedOut) {
        TerminalCopyOptions options;
        options.waitLimitMs = limitMs;
        TerminalCopyUi ui = Make("", std::move(options));
        const std::uint32_t serial = ui.WaitForUnit("Vonnet");
        timedOut = ui.timedOut();
        return serial;
    }

    bool plugged_ = false;
};

TEST_F(LateUnit, AUnitThatComesBeforeTheLimitIsTaken) {
    // Starts with the opposite of the expected value, so the check can't pass on what was there
    // before.
    bool timedOut = true;
    EXPECT_EQ(WaitWithLimit(3000, timedOut), kAw);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(clock_.now(), 2000u);
}

TEST_F(LateUnit, NoLookIsMadeAtTheLimitItself) {
    bool timedOut = false;
    EXPECT_EQ(WaitWithLimit(2000, timedOut), 0u);
    EXPECT_TRUE(timedOut);
    // The hook never saw a listing at 2000 ms: when the limit and a tick fall together, the limit
    // wins.
    EXPECT_FALSE(plugged_);
}

// The step of the unit's sequence that sends the command: its place in the table.
std::size_t StepOf(std::uint32_t serial, std::string_view command) {
    const CopySteps steps = CopySequenceFor(serial);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].command == command) {
            return i + 1;
        }
    }
    // Steps count from 1, as on the progress line, which leaves 0 to mean that the sequence lacks
    // the command.
    return 0;
}

TEST_F(TerminalUi, OnATerminalTheCopyShowsOneLineOfProgress) {
    library_.AddUnit(kSelectorLX900, kAw);
    TerminalCopyOptions options;
    options.showProgress = true;
    TerminalCopyUi ui = Make("", std::move(options));
    // The wait has to come first: RunCopySequence is given no serial number, and the number of
    // steps shown belongs to the unit taken here.
    ASSERT_EQ(ui.WaitForUnit("Vonnet"), kAw);
    ui.RunCopySequence([](const CopyProgressReport& report) {
        ASSERT_TRUE(report);
        // A total of 0 means that there is no byte count to show, so the line has only the step
        // and the command.
        report(CopyProgress{"WUINF", 0, 0});
        report(CopyProgress{"WSETF", 512, 1400});
        report(CopyProgress{"WSETF", 1400, 1400});
    });
    const std::string steps = std::to_string(CopySequenceFor(kAw).size());
    const std::string setf = std::to_string(StepOf(kAw, "WSETF"));
    // Each report starts with a carriage return and ends with the escape that clears the rest of
    // the line, so a shorter text leaves nothing of a longer one behind. The final pair, with no
    // text between, leaves the line empty for what is printed next.
    EXPECT_EQ(err_.str(), "\r[1/" + steps + "] WUINF を送信中\x1b[K" +  //
                              "\r[" + setf + "/" + steps +
                              "] WSETF を送信中  512 / 1400 バイト\x1b[K" + "\r[" + setf + "/" +
                              steps + "] WSETF を送信中  1400 / 1400 バイト\x1b[K" + "\r\x1b[K");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(TerminalUi, TheProgressLineIsClearedWhenAStepFails) {
    library_.AddUnit(kSelectorLX900, kAw);
    TerminalCopyOptions options;
    options.showProgress = true;
    TerminalCopyUi ui = Make("", std::move(options));
    ASSERT_EQ(ui.WaitForUnit("Vonnet"), kAw);
    // The exception must reach the caller unchanged, but only after the line has been cleared, so
    // that an error message doesn't start behind old progress text.
    EXPECT_THROW(ui.RunCopySequence([](const CopyProgressReport& report) {
        report(CopyProgress{"WUINF", 0, 0});
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_TRUE(err_.str().ends_with("WUINF を送信中\x1b[K\r\x1b[K")) << err_.str();
}

TEST_F(TerminalUi, NoProgressOffATerminalOrWhenQuiet) {
    library_.AddUnit(kSelectorLX900, kAw);
    // The two rounds cover the two reasons for silence: no terminal without quiet, then a terminal
    // with quiet.
    for (const bool terminal : {false, true}) {
        TerminalCopyOptions options;
        options.showProgress = terminal;
        options.quiet = terminal;
        TerminalCopyUi ui = Make("", std::move(options));
        ASSERT_EQ(ui.WaitForUnit("Vonnet"), kAw);
        bool ran = false;
        ui.RunCopySequence([&ran](const CopyProgressReport& report) {
            // The reporter is empty when nothing is shown, so a sequence has to test it before
            // calling it.
            EXPECT_FALSE(report) << "nothing to report to";
            ran = true;
        });
        EXPECT_TRUE(ran);
    }
    // Both rounds write to the same stream, so this one check covers them together.
    EXPECT_EQ(err_.str(), "");
}

}  // namespace
}  // namespace vonnet::cli
