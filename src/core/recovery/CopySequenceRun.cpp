#include "core/recovery/CopySequenceRun.h"

#include "core/protocol/CmdSETF.h"
#include "core/recovery/ExceptionCmd.h"

namespace vonnet {

void RunCopyStep(CmdExecuter& executer, const CopyStep& step, const SettingsHistory& history,
                 std::uint32_t serial) {
    std::shared_ptr<CmdBase> probe;
    if (step.probe != StepProbe::None) {
        probe = step.makeProbe();
        executer.Run(probe);
        if (step.probe == StepProbe::GatesStep && probe->resultCode() != step.success) {
            return;
        }
    }
    const std::shared_ptr<CmdBase> command = step.make(StepInput{history, serial, probe.get()});
    if (!command) {
        return;
    }
    executer.Run(command);
    if (step.retry == StepRetry::AgainWithSave && command->resultCode() == kWriteNeedsSave) {
        if (auto* write = dynamic_cast<CmdWSETF*>(command.get()); write != nullptr) {
            write->withSave = true;
            executer.Run(command);
        }
    }
    JudgeStep(command, step.code, step.success);
}

void RunCopySequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, CopySteps sequence, const ExchangeObserver& observer) {
    // The executor closes the link when it goes out of scope, whichever way that is.
    CmdExecuter executer(library, clock);
    executer.onSend = observer;
    executer.Open(serial);
    for (const CopyStep& step : sequence) {
        RunCopyStep(executer, step, history, serial);
    }
}

}  // namespace vonnet
