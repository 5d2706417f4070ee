// The copy sequence of the LX-900AW: every section the model knows, in the unit's order.
// A registration write answered 20006 is sent once more inside a SAVE bracket.
#pragma once

#include <cstdint>

#include "core/history/SettingsHistory.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CommLibrary.h"
#include "core/recovery/CopyStep.h"

namespace vonnet {

class RecoveryLX900AW {
  public:
    static constexpr std::int32_t kStepUINF = 8000;
    static constexpr std::int32_t kStepSETF = 8001;
    static constexpr std::int32_t kStepDTIM = 8002;
    static constexpr std::int32_t kStepNETP = 8003;
    static constexpr std::int32_t kStepNSRV = 8004;
    static constexpr std::int32_t kStepWLAN = 8005;
    static constexpr std::int32_t kStepCURP = 8006;
    static constexpr std::int32_t kStepWARP = 8007;
    static constexpr std::int32_t kStepSUCP = 8008;
    static constexpr std::int32_t kStepENCD = 8009;

    // The steps in the unit's order.
    static CopySteps Steps();

    // Opens a link to the unit, runs the steps in order and closes the link, also when a
    // step fails (ExceptionCmd) or a factory does (ExceptionVNT).
    void RunSequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, const ExchangeObserver& observer = {}) const;
};

}  // namespace vonnet
