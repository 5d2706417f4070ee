/*
 * Copies two sections of a history, the unit information and then the registration, over one
 * executer that lives as long as RunSequence. Each write builds its command with a factory and
 * lets the shared step runners send and judge it, so a failure in the first leaves the second
 * unsent.
 */
#include "recovery/RecoveryLX900DC.h"

#include "recovery/FactoryWDTIM.h"
#include "recovery/FactoryWSETF_LX900DC.h"
#include "recovery/FactoryWUINF.h"
#include "recovery/RecoveryStep.h"

namespace vonnet {

void RecoveryLX900DC::WriteUINF(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWUINF().Create(history), kStepUINF);
}

void RecoveryLX900DC::WriteSETF(CmdExecuter& executer, const SettingsHistory& history,
                                std::uint32_t serial) {
    RunRegistrationStep(executer, FactoryWSETF_LX900DC().Create(history, serial), kStepSETF, false);
}

void RecoveryLX900DC::WriteDTIM(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWDTIM_LX900DC().Create(history), kStepDTIM);
}

void RecoveryLX900DC::RunSequence(CommLibrary& library, Clock& clock,
                                  const SettingsHistory& history, std::uint32_t serial,
                                  const ExchangeObserver& observer) {
    CmdExecuter executer(library, clock);
    executer.onSend = observer;
    // Open is not judged: on a link that did not open, the first command sent fails with its
    // step's code, 8100 if that is WriteUINF.
    executer.Open(serial);
    WriteUINF(executer, history);
    WriteSETF(executer, history, serial);
}

}  // namespace vonnet
