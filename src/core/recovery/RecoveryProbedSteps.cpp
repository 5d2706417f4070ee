/*
 * Runs the copy steps whose write depends on what the unit answers to a read, using the caller's
 * executer for both requests. RunSUCPStep hands the answered read to the factory, while
 * RunENCDStep uses only its result code as a gate.
 */
#include "recovery/RecoveryProbedSteps.h"

#include "recovery/FactoryWENCD.h"
#include "recovery/FactoryWSUCP.h"
#include "recovery/RecoveryStep.h"

namespace vonnet {

void RunSUCPStep(CmdExecuter& executer, const SettingsHistory& history, std::int32_t stepCode) {
    FactoryWSUCP factory;
    const auto read = factory.CreateRead();
    executer.Run(read);
    // Create looks at the same command object that Run has just completed, so the read has to run
    // first.
    RunStep(executer, factory.Create(history, *read), stepCode);
}

void RunENCDStep(CmdExecuter& executer, const SettingsHistory& history, std::int32_t stepCode) {
    FactoryWENCD factory;
    const auto read = factory.CreateRead();
    executer.Run(read);
    // Checked before Create, so for a unit without encodings the factory never gets to refuse the
    // history.
    if (read->resultCode() != kWriteAccepted) {
        return;
    }
    RunStep(executer, factory.Create(history), stepCode);
}

}  // namespace vonnet
