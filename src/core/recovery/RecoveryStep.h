// The rules every copy step shares: run the command a factory made, judge the unit's
// answer, and end the copy with ExceptionCmd when the unit did not accept it.
#pragma once

#include <cstdint>
#include <memory>

#include "protocol/CmdBase.h"
#include "protocol/CmdExecuter.h"

namespace vonnet {

class CmdWSETF;

// The result codes (status × 10000 + detail) the steps look for.
inline constexpr std::int32_t kWriteAccepted = 20000;
// A settings-area write the unit takes only inside a SAVE bracket.
inline constexpr std::int32_t kWriteNeedsSave = 20006;

// Raises ExceptionCmd with the step's code and the command unless its result code is the
// step's success code.
void JudgeStep(const std::shared_ptr<CmdBase>& command, std::int32_t stepCode,
               std::int32_t success = kWriteAccepted);

// A plain step after the factory: nothing when the factory made no command, otherwise run
// it and judge it.
void RunStep(CmdExecuter& executer, const std::shared_ptr<CmdBase>& command, std::int32_t stepCode,
             std::int32_t success = kWriteAccepted);

// The registration step: as a plain step; with retryWithSave, a first answer of 20006 makes
// the same command run once more with withSave on, and the second run is judged.
void RunRegistrationStep(CmdExecuter& executer, const std::shared_ptr<CmdWSETF>& command,
                         std::int32_t stepCode, bool retryWithSave);

}  // namespace vonnet
