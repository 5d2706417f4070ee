#include "core/recovery/RecoveryLX900NW.h"

#include <vector>

#include "core/recovery/CopySequenceRun.h"

namespace vonnet {

CopySteps RecoveryLX900NW::Steps() {
    static const std::vector<CopyStep> kSteps = [] {
        std::vector<CopyStep> steps;
        for (const CopyStep& step : RecoveryLX900AW::Steps()) {
            if (step.code != kStepWLAN) {
                steps.push_back(step);
            }
        }
        return steps;
    }();
    return kSteps;
}

void RecoveryLX900NW::RunSequence(CommLibrary& library, Clock& clock,
                                  const SettingsHistory& history, std::uint32_t serial,
                                  const ExchangeObserver& observer) const {
    RunCopySequence(library, clock, history, serial, Steps(), observer);
}

}  // namespace vonnet
