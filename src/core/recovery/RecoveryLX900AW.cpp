/*
 * Copies a loaded history to the unit as ten write steps over one CmdExecuter. A step has a
 * factory build its command, directly or inside a probed step, and passes its own step code along
 * for the ExceptionCmd of a refused write. The steps are virtual and RunSequence calls them on its
 * own object, so a derived model can replace one step and keep the order. An exception ends the
 * sequence at the step that raised it.
 */
#include "recovery/RecoveryLX900AW.h"

#include "recovery/FactoryWCURP.h"
#include "recovery/FactoryWDTIM.h"
#include "recovery/FactoryWNETP.h"
#include "recovery/FactoryWNSRV.h"
#include "recovery/FactoryWSETF_LX900W.h"
#include "recovery/FactoryWUINF.h"
#include "recovery/FactoryWWARP.h"
#include "recovery/FactoryWWLAN.h"
#include "recovery/RecoveryProbedSteps.h"
#include "recovery/RecoveryStep.h"

namespace vonnet {

void RecoveryLX900AW::WriteUINF(CmdExecuter& executer, const SettingsHistory& history) {
    // When the factory returns no command, RunStep sends nothing and the sequence goes on with the
    // next step.
    RunStep(executer, FactoryWUINF().Create(history), kStepUINF);
}

void RecoveryLX900AW::WriteSETF(CmdExecuter& executer, const SettingsHistory& history,
                                std::uint32_t serial) {
    // The true sets this model apart from the LX-900DC and LX-900MBS, which pass false and fail on
    // a first answer of 20006.
    RunRegistrationStep(executer, FactoryWSETF_LX900W().Create(history, serial), kStepSETF, true);
}

void RecoveryLX900AW::WriteDTIM(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWDTIM_LX900W().Create(history), kStepDTIM);
}

void RecoveryLX900AW::WriteNETP(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWNETP().Create(history), kStepNETP);
}

void RecoveryLX900AW::WriteNSRV(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWNSRV().Create(history), kStepNSRV);
}

void RecoveryLX900AW::WriteWLAN(CmdExecuter& executer, const SettingsHistory& history) {
    // The LX-900NW overrides this step with an empty body, so step code 8005 is not raised for
    // that model.
    RunStep(executer, FactoryWWLAN().Create(history), kStepWLAN);
}

void RecoveryLX900AW::WriteCURP(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWCURP_LX900W().Create(history), kStepCURP);
}

void RecoveryLX900AW::WriteWARP(CmdExecuter& executer, const SettingsHistory& history) {
    RunStep(executer, FactoryWWARP_LX900W().Create(history), kStepWARP);
}

void RecoveryLX900AW::WriteSUCP(CmdExecuter& executer, const SettingsHistory& history) {
    // The history is passed on instead of a finished command, because the write can be built only
    // after the unit has answered a read.
    RunSUCPStep(executer, history, kStepSUCP);
}

void RecoveryLX900AW::WriteENCD(CmdExecuter& executer, const SettingsHistory& history) {
    RunENCDStep(executer, history, kStepENCD);
}

void RecoveryLX900AW::RunSequence(CommLibrary& library, Clock& clock,
                                  const SettingsHistory& history, std::uint32_t serial,
                                  const ExchangeObserver& observer) {
    // The executor closes the link when it goes out of scope, whichever way that is.
    CmdExecuter executer(library, clock);
    // Set before Open so that the observer is in place before the first request can go out.
    executer.onSend = observer;
    // A link that did not open is not judged here: the first command then fails and is
    // reported as its step's failure, with the code the executor left in it.
    executer.Open(serial);
    // Commands are built one at a time, each just before it is sent, so a history that a later
    // factory refuses is found only after earlier sections have been written.
    WriteUINF(executer, history);
    WriteSETF(executer, history, serial);
    WriteDTIM(executer, history);
    WriteNETP(executer, history);
    WriteNSRV(executer, history);
    WriteWLAN(executer, history);
    WriteCURP(executer, history);
    WriteWARP(executer, history);
    WriteSUCP(executer, history);
    WriteENCD(executer, history);
}

}  // namespace vonnet
