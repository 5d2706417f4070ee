// The exit status of a program once its output is checked.
#include "core/app/ProgramEnd.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vonnet {
namespace {

using platform::OutputCheck;
using platform::StreamEnd;

TEST(ProgramEnd, TheStatusSaysWhenNotEverythingWasWritten) {
    struct Case {
        int status;
        OutputCheck check;
        int expected;
        std::string message;
    };
    const OutputCheck full{StreamEnd::Failed, StreamEnd::Complete, "No space left on device"};
    for (const Case& c : {
             Case{0, {}, 0, ""},
             Case{2, {}, 2, ""},
             Case{0, full, 1, "vonnet-cli: cannot write the output: No space left on device\n"},
             Case{0,
                  {StreamEnd::Failed, StreamEnd::Complete, ""},
                  1,
                  "vonnet-cli: cannot write the output\n"},
             // A failure already reported keeps its status; the message still comes.
             Case{130, full, 130, "vonnet-cli: cannot write the output: No space left on device\n"},
             // Nowhere to say it.
             Case{0, {StreamEnd::Complete, StreamEnd::Failed, ""}, 1, ""},
             Case{0, {StreamEnd::Failed, StreamEnd::Failed, "No space left on device"}, 1, ""},
             // A reader that went away: quietly.
             Case{0, {StreamEnd::ClosedPipe, StreamEnd::Complete, ""}, 141, ""},
             Case{0, {StreamEnd::Complete, StreamEnd::ClosedPipe, ""}, 141, ""},
             Case{0, {StreamEnd::ClosedPipe, StreamEnd::Failed, ""}, 141, ""},
             Case{1, {StreamEnd::ClosedPipe, StreamEnd::Complete, ""}, 1, ""},
         }) {
        std::ostringstream err;
        EXPECT_EQ(ExitStatusAfterOutput("vonnet-cli", c.status, c.check, err), c.expected)
            << c.status << " " << c.message;
        EXPECT_EQ(err.str(), c.message) << c.status;
    }
}

// A program in another language names the failure in its words; the reason stays the
// system's, and nothing is said where nothing went wrong.
TEST(ProgramEnd, TheMessageIsInTheWordsTheProgramGives) {
    const OutputCheck full{StreamEnd::Failed, StreamEnd::Complete, "No space left on device"};
    std::ostringstream err;
    EXPECT_EQ(ExitStatusAfterOutput("vonnet-cli", 0, full, err, "出力を書き込めませんでした"), 1);
    EXPECT_EQ(err.str(), "vonnet-cli: 出力を書き込めませんでした: No space left on device\n");
    std::ostringstream quiet;
    EXPECT_EQ(ExitStatusAfterOutput("vonnet-cli", 0, {}, quiet, "出力を書き込めませんでした"), 0);
    EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace vonnet
