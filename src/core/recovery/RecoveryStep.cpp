#include "core/recovery/RecoveryStep.h"

#include "core/recovery/ExceptionCmd.h"

namespace vonnet {

void JudgeStep(const std::shared_ptr<CmdBase>& command, std::int32_t stepCode,
               std::int32_t success) {
    if (command->resultCode() != success) {
        throw ExceptionCmd(stepCode, command);
    }
}

}  // namespace vonnet
