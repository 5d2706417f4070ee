// The copy sequences as tables: a sequence for exactly the models that take a copy, each
// with one registration step, distinct rising step codes, and every step able to run.
#include <gtest/gtest.h>

#include <string>

#include "core/identity/BaseModels.h"
#include "core/recovery/CopyStep.h"
#include "core/recovery/RecoverSettings.h"
#include "core/recovery/RecoveryLX900DC.h"

namespace vonnet {
namespace {

TEST(CopySequenceTable, OnlyModelsThatTakeACopyHaveASequence) {
    for (const BaseModelInfo& model : BaseModelTable()) {
        SCOPED_TRACE(std::string(model.name));
        const CopySteps steps = CopySequenceOf(model.model);
        EXPECT_EQ(!steps.empty(), model.copy);
        EXPECT_EQ(CopySequenceFor(std::uint32_t{model.types[0]} << 17).data(), steps.data());
        EXPECT_EQ(HasRecoverySequence(std::uint32_t{model.types[0]} << 17), model.copy);
    }
    EXPECT_TRUE(CopySequenceFor(0).empty());
}

TEST(CopySequenceTable, EveryStepIsCompleteAndTheCodesRise) {
    for (const BaseModelInfo& model : BaseModelTable()) {
        SCOPED_TRACE(std::string(model.name));
        int registrations = 0;
        std::int32_t previous = 0;
        for (const CopyStep& step : CopySequenceOf(model.model)) {
            SCOPED_TRACE(std::string(step.name));
            EXPECT_GT(step.code, previous);
            previous = step.code;
            EXPECT_NE(step.make, nullptr);
            EXPECT_EQ(step.makeProbe != nullptr, step.probe != StepProbe::None);
            EXPECT_EQ(step.name.substr(0, 5), "Write");
            EXPECT_EQ(FindStep(CopySequenceOf(model.model), step.name), &step);
            if (step.registration != nullptr) {
                ++registrations;
                EXPECT_EQ(step.command, "WSETF");
            }
        }
        EXPECT_EQ(registrations, model.copy ? 1 : 0);
    }
    EXPECT_EQ(FindStep(CopySequenceOf(BaseModel::LX900NW), "WriteWLAN"), nullptr);
    EXPECT_NE(FindStep(CopySequenceOf(BaseModel::LX900AW), "WriteWLAN"), nullptr);
    // The DC's time step is not part of its sequence.
    EXPECT_EQ(FindStep(CopySequenceOf(BaseModel::LX900DC), "WriteDTIM"), nullptr);
    EXPECT_EQ(RecoveryLX900DC::TimeStep().code, 8102);
}

}  // namespace
}  // namespace vonnet
