// The failure of a copy step whose command the unit did not accept: the step's code and
// the failed command, which the handler turns into the failure text.
#pragma once

#include <cstdint>
#include <memory>

#include "core/base/ExceptionVNT.h"

namespace vonnet {

class CmdBase;

// code() is the step's code (8000-8009, 8100-8102, 8200-8208); the message is empty, since
// the text shown is built from the command (FormatFailure). The command is shared so that
// it and its outcome stay alive until the handler has shown them.
class ExceptionCmd : public ExceptionVNT {
  public:
    ExceptionCmd(std::int32_t stepCode, std::shared_ptr<CmdBase> command);

    std::int32_t stepCode() const noexcept { return code(); }
    const std::shared_ptr<CmdBase>& command() const noexcept { return command_; }

  private:
    std::shared_ptr<CmdBase> command_;
};

}  // namespace vonnet
