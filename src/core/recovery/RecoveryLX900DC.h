// The copy sequence of the LX-900DC: the unit information and the registration
// information only, the table in chunks of at most 512 bytes and never inside a SAVE bracket.
#pragma once

#include <cstdint>

#include "core/history/SettingsHistory.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CommLibrary.h"
#include "core/recovery/CopyStep.h"

namespace vonnet {

class RecoveryLX900DC {
  public:
    static constexpr std::int32_t kStepUINF = 8100;
    static constexpr std::int32_t kStepSETF = 8101;
    static constexpr std::int32_t kStepDTIM = 8102;

    // The steps in the unit's order.
    static CopySteps Steps();

    // The model's time step: the time difference alone. Not part of the sequence: a DC
    // copy leaves the unit's time settings as they are.
    static const CopyStep& TimeStep();
    void WriteDTIM(CmdExecuter& executer, const SettingsHistory& history) const;

    // Opens a link to the unit, runs the steps in order and closes the link, also when a
    // step fails (ExceptionCmd) or a factory does (ExceptionVNT).
    void RunSequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, const ExchangeObserver& observer = {}) const;
};

}  // namespace vonnet
