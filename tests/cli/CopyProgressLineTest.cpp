// The copy's progress line: the step of the model's own sequence for each command sent,
// reads before writes and repeated commands kept at their step, and the line cleared at
// the end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/CopyProgressLine.h"
#include "core/identity/BaseModels.h"
#include "core/protocol/CmdBase.h"
#include "core/recovery/RecoverSettings.h"

namespace vonnet::cli {
namespace {

std::string StepText(std::size_t step, std::size_t steps) {
    return "[" + std::to_string(step) + "/" + std::to_string(steps) + "] ";
}

// Every model with a sequence: each step's command, and its read first, is told as that
// step, in the order the copy sends them.
TEST(CopyProgressLine, EachCommandIsToldAsItsStepOfTheModelsSequence) {
    int sequences = 0;
    for (const BaseModelInfo& info : BaseModelTable()) {
        const CopySteps steps = CopySequenceOf(info.model);
        if (steps.empty()) {
            continue;
        }
        ++sequences;
        std::ostringstream out;
        CopyProgressLine line(steps, out);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string expected = StepText(i + 1, steps.size());
            if (steps[i].makeProbe != nullptr) {
                const std::string read = steps[i].makeProbe()->GetName();
                EXPECT_EQ(line.Text(CopyProgress{read, 0, 0}), expected + read + " を送信中")
                    << info.name;
            }
            const std::string command(steps[i].command);
            EXPECT_EQ(line.Text(CopyProgress{command, 0, 0}), expected + command + " を送信中")
                << info.name;
        }
    }
    EXPECT_EQ(sequences, 4) << "NW, AW, MBS and DC";
}

TEST(CopyProgressLine, ACommandOfNoStepStaysWithTheStepBefore) {
    const CopySteps steps = CopySequenceOf(BaseModel::LX900AW);
    ASSERT_GE(steps.size(), 3u);
    std::ostringstream out;
    CopyProgressLine line(steps, out);
    const std::string second(steps[1].command);
    EXPECT_EQ(line.Text(CopyProgress{second, 10, 100}),
              StepText(2, steps.size()) + second + " を送信中  10 / 100 バイト");
    // The SAVE bracket of a retried settings write, and the write sent again.
    EXPECT_TRUE(line.Text(CopyProgress{"WSAVE", 0, 0}).starts_with(StepText(2, steps.size())));
    EXPECT_EQ(line.Text(CopyProgress{second, 100, 100}),
              StepText(2, steps.size()) + second + " を送信中  100 / 100 バイト");
    // An earlier step's command later on is not taken as going back.
    const std::string first(steps[0].command);
    EXPECT_TRUE(line.Text(CopyProgress{first, 0, 0}).starts_with(StepText(2, steps.size())));
}

TEST(CopyProgressLine, IsDrawnInPlaceAndClearedAtTheEnd) {
    const CopySteps steps = CopySequenceOf(BaseModel::LX900DC);
    std::ostringstream out;
    {
        CopyProgressLine line(steps, out);
        line.Show(CopyProgress{"WUINF", 0, 0});
        // More sent than the total is shown as the total.
        line.Show(CopyProgress{"WSETF", 900, 800});
    }
    EXPECT_EQ(out.str(),
              "\r[1/2] WUINF を送信中\x1b[K\r[2/2] WSETF を送信中  800 / 800 バイト\x1b[K"
              "\r\x1b[K");
    std::ostringstream untouched;
    { CopyProgressLine line(steps, untouched); }
    EXPECT_EQ(untouched.str(), "") << "a line never drawn is not cleared";
}

}  // namespace
}  // namespace vonnet::cli
