#include "core/recovery/CopyStep.h"

namespace vonnet {

const CopyStep* FindStep(CopySteps sequence, std::string_view name) {
    for (const CopyStep& step : sequence) {
        if (step.name == name) {
            return &step;
        }
    }
    return nullptr;
}

}  // namespace vonnet
