/*
 * Sends a factory's command through the executer and turns any result code but the expected one
 * into an ExceptionCmd, which ends the running copy sequence.
 */
#include "recovery/RecoveryStep.h"

#include "protocol/CmdSETF.h"
#include "recovery/ExceptionCmd.h"

namespace vonnet {

void JudgeStep(const std::shared_ptr<CmdBase>& command, std::int32_t stepCode,
               std::int32_t success) {
    if (command->resultCode() != success) {
        throw ExceptionCmd(stepCode, command);
    }
}

void RunStep(CmdExecuter& executer, const std::shared_ptr<CmdBase>& command, std::int32_t stepCode,
             std::int32_t success) {
    // Null means the factory had nothing to send; returning here also keeps JudgeStep from
    // dereferencing it.
    if (!command) {
        return;
    }
    executer.Run(command);
    JudgeStep(command, stepCode, success);
}

void RunRegistrationStep(CmdExecuter& executer, const std::shared_ptr<CmdWSETF>& command,
                         std::int32_t stepCode, bool retryWithSave) {
    if (!command) {
        return;
    }
    executer.Run(command);
    if (retryWithSave && command->resultCode() == kWriteNeedsSave) {
        // The same object runs again, so JudgeStep sees the second answer; another 20006 is not
        // retried and throws.
        command->withSave = true;
        executer.Run(command);
    }
    JudgeStep(command, stepCode);
}

}  // namespace vonnet
