// The copy sequence of the LX-900MBS: access point and mobile settings first, no network,
// wireless LAN or encoding settings; the APN command is accepted with 30000.
#pragma once

#include <cstdint>

#include "core/history/SettingsHistory.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CommLibrary.h"
#include "core/recovery/CopyStep.h"

namespace vonnet {

class RecoveryLX900MBS {
  public:
    static constexpr std::int32_t kStepUINF = 8200;
    static constexpr std::int32_t kStepEAPNS = 8201;
    static constexpr std::int32_t kStepGSMP = 8202;
    static constexpr std::int32_t kStepSETF = 8203;
    static constexpr std::int32_t kStepDTIM = 8204;
    static constexpr std::int32_t kStepNSRV = 8205;
    static constexpr std::int32_t kStepCURP = 8206;
    static constexpr std::int32_t kStepWARP = 8207;
    static constexpr std::int32_t kStepSUCP = 8208;

    // The steps in the unit's order.
    static CopySteps Steps();

    // Opens a link to the unit, runs the steps in order and closes the link, also when a
    // step fails (ExceptionCmd) or a factory does (ExceptionVNT).
    void RunSequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, const ExchangeObserver& observer = {}) const;
};

}  // namespace vonnet
