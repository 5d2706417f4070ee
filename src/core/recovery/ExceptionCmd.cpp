#include "core/recovery/ExceptionCmd.h"

#include <utility>

#include "core/protocol/CmdBase.h"

namespace vonnet {

ExceptionCmd::ExceptionCmd(std::int32_t stepCode, std::shared_ptr<CmdBase> command)
    : ExceptionVNT(stepCode, std::string()), command_(std::move(command)) {}

}  // namespace vonnet
