/*
 * Copies a history to the unit in nine steps over one executer, from the unit information to the
 * recorded-data sending settings. Eight steps build a command with a factory and run it at once;
 * WriteSUCP goes through a probed step that reads from the unit before it writes. A failing step
 * throws, which skips the remaining steps and leaves the earlier writes in place.
 */
#include "recovery/RecoveryLX900MBS.h"

#include "protocol/CmdEAPNS.h"
#include "recovery/FactoryEAPNS.h"
#include "recovery/FactoryWCURP.h"
#include "recovery/FactoryWDTIM.h"
#include "recovery/FactoryWGSMP.h"
#include "recovery/FactoryWNSRV.h"
#include "recovery/FactoryWSETF_LX900MBS.h"
#include "recovery/FactoryWUINF.h"
#include "recovery/FactoryWWARP.h"
#include "recovery/RecoveryProbedSteps.h"
#include "recovery/RecoveryStep.h"

namespace vonnet {

void RecoveryLX900MBS::WriteUINF(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWUINF().Create(history), kStepUINF);
}

void RecoveryLX900MBS::WriteEAPNS(CmdExecuter& executer, const SettingsHistory& history) {
    // kApnDone replaces the default success code of 20000; judged by that default, an accepted APN
    // command would throw ExceptionCmd with step code 8201.
    RunStep(executer, FactoryEAPNS().Create(history), kStepEAPNS, kApnDone);
}

void RecoveryLX900MBS::WriteGSMP(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWGSMP_LX900MBS().Create(history), kStepGSMP);
}

void RecoveryLX900MBS::WriteSETF(CmdExecuter& executer, const SettingsHistory& history,
                                 std::uint32_t serial) {
    // With false the command runs only once, so an answer of 20006 goes straight to JudgeStep and
    // throws with step code 8203.
    RunRegistrationStep(executer, FactoryWSETF_LX900MBS().Create(history, serial), kStepSETF,
                        false);
}

void RecoveryLX900MBS::WriteDTIM(CmdExecuter& executer, const SettingsHistory& history) {
    // The model keeps its time as the LX-900GSM does.
    RunStep(executer, FactoryWDTIM_LX900GSM().Create(history), kStepDTIM);
}

void RecoveryLX900MBS::WriteNSRV(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWNSRV_LX900MBS().Create(history), kStepNSRV);
}

void RecoveryLX900MBS::WriteCURP(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWCURP_LX900MBS().Create(history), kStepCURP);
}

void RecoveryLX900MBS::WriteWARP(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWWARP_LX900MBS().Create(history), kStepWARP);
}

void RecoveryLX900MBS::WriteSUCP(CmdExecuter& executer, const SettingsHistory& history) {
    // Step code 8208 belongs to the write alone: a failed read is not judged with it but left to
    // the factory.
    RunSUCPStep(executer, history, kStepSUCP);
}

void RecoveryLX900MBS::RunSequence(CommLibrary& library, Clock& clock,
                                   const SettingsHistory& history, std::uint32_t serial,
                                   const ExchangeObserver& observer) {
    CmdExecuter executer(library, clock);
    executer.onSend = observer;
    executer.Open(serial);
    WriteUINF(executer, history);
    // The access point and mobile settings go out before the registration, so a refusal here or in
    // the next step leaves the unit's registration table unwritten.
    WriteEAPNS(executer, history);
    WriteGSMP(executer, history);
    WriteSETF(executer, history, serial);
    WriteDTIM(executer, history);
    WriteNSRV(executer, history);
    WriteCURP(executer, history);
    WriteWARP(executer, history);
    WriteSUCP(executer, history);
}

}  // namespace vonnet
