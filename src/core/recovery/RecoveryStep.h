// The rule every copy step shares: the unit's answer is judged by its result code, and a
// step the unit did not accept ends the copy with ExceptionCmd.
#pragma once

#include <cstdint>
#include <memory>

#include "core/protocol/CmdBase.h"

namespace vonnet {

// The result codes (status × 10000 + detail) the steps look for.
inline constexpr std::int32_t kWriteAccepted = 20000;
// A settings-area write the unit takes only inside a SAVE bracket.
inline constexpr std::int32_t kWriteNeedsSave = 20006;

// Raises ExceptionCmd with the step's code and the command unless its result code is the
// step's success code.
void JudgeStep(const std::shared_ptr<CmdBase>& command, std::int32_t stepCode,
               std::int32_t success = kWriteAccepted);

}  // namespace vonnet
