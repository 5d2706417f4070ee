// The copy sequence of the LX-900DC: the unit information and the registration
// information only.
#pragma once

#include <cstdint>

#include "history/SettingsHistory.h"
#include "protocol/Clock.h"
#include "protocol/CmdExecuter.h"
#include "protocol/CommLibrary.h"

namespace vonnet {

class RecoveryLX900DC {
  public:
    static constexpr std::int32_t kStepUINF = 8100;
    static constexpr std::int32_t kStepSETF = 8101;
    static constexpr std::int32_t kStepDTIM = 8102;

    virtual ~RecoveryLX900DC() = default;

    virtual void WriteUINF(CmdExecuter& executer, const SettingsHistory& history);
    // In chunks of at most 512 DATA bytes; 20006 is a failure (no SAVE bracket).
    virtual void WriteSETF(CmdExecuter& executer, const SettingsHistory& history,
                           std::uint32_t serial);
    // The time difference alone. Not part of RunSequence: a DC copy leaves the unit's time
    // settings as they are.
    virtual void WriteDTIM(CmdExecuter& executer, const SettingsHistory& history);

    // As RecoveryLX900AW::RunSequence, with WriteUINF and WriteSETF only.
    void RunSequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, const ExchangeObserver& observer = {});
};

}  // namespace vonnet
