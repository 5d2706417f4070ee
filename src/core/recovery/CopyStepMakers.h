// The factories of the copy steps as the plain functions the step tables hold.
#pragma once

#include <memory>

#include "core/protocol/CmdBase.h"
#include "core/protocol/CmdSUCP.h"
#include "core/recovery/CopyStep.h"
#include "core/recovery/FactoryWENCD.h"
#include "core/recovery/FactoryWSUCP.h"

namespace vonnet::steps {

// A write made from the history alone.
template <typename Factory>
std::shared_ptr<CmdBase> FromHistory(const StepInput& input) {
    return Factory().Create(input.history);
}

// The registration write, named after the unit.
template <typename Factory>
std::shared_ptr<CmdBase> Registration(const StepInput& input) {
    return Factory().Create(input.history, input.serial);
}

inline std::shared_ptr<CmdBase> SendingRead() {
    return FactoryWSUCP().CreateRead();
}

// The sending settings after their read, whose answer names the optional keys.
inline std::shared_ptr<CmdBase> SendingWrite(const StepInput& input) {
    return FactoryWSUCP().Create(input.history, static_cast<const CmdRSUCP&>(*input.probeAnswer));
}

inline std::shared_ptr<CmdBase> EncodingRead() {
    return FactoryWENCD().CreateRead();
}

}  // namespace vonnet::steps
