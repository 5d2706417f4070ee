#include "core/recovery/RecoveryLX900DC.h"

#include <array>

#include "core/recovery/CopySequenceRun.h"
#include "core/recovery/CopyStepMakers.h"
#include "core/recovery/FactoryWDTIM.h"
#include "core/recovery/FactoryWSETF_LX900DC.h"
#include "core/recovery/FactoryWUINF.h"

namespace vonnet {

CopySteps RecoveryLX900DC::Steps() {
    using namespace steps;
    static const FactoryWSETF_LX900DC registration;
    // 20006 is a failure: the model is never sent a SAVE bracket.
    static const std::array<CopyStep, 2> kSteps{{
        {.name = "WriteUINF",
         .code = kStepUINF,
         .command = "WUINF",
         .section = "UINF",
         .make = FromHistory<FactoryWUINF>},
        {.name = "WriteSETF",
         .code = kStepSETF,
         .command = "WSETF",
         .section = "SETF",
         .make = Registration<FactoryWSETF_LX900DC>,
         .registration = &registration},
    }};
    return kSteps;
}

const CopyStep& RecoveryLX900DC::TimeStep() {
    static const CopyStep kStep{.name = "WriteDTIM",
                                .code = kStepDTIM,
                                .command = "WDTIM",
                                .section = "DTIM",
                                .make = steps::FromHistory<FactoryWDTIM_LX900DC>};
    return kStep;
}

void RecoveryLX900DC::WriteDTIM(CmdExecuter& executer, const SettingsHistory& history) const {
    RunCopyStep(executer, TimeStep(), history, 0);
}

void RecoveryLX900DC::RunSequence(CommLibrary& library, Clock& clock,
                                  const SettingsHistory& history, std::uint32_t serial,
                                  const ExchangeObserver& observer) const {
    RunCopySequence(library, clock, history, serial, Steps(), observer);
}

}  // namespace vonnet
