// The copy sequence of the LX-900AW: every section the model knows, in the unit's order.
// The LX-900NW shares it but for one step.
#pragma once

#include <cstdint>

#include "history/SettingsHistory.h"
#include "protocol/Clock.h"
#include "protocol/CmdExecuter.h"
#include "protocol/CommLibrary.h"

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

    virtual ~RecoveryLX900AW() = default;

    virtual void WriteUINF(CmdExecuter& executer, const SettingsHistory& history);
    // A unit that answers the registration write with 20006 gets it once more inside a
    // SAVE bracket.
    virtual void WriteSETF(CmdExecuter& executer, const SettingsHistory& history,
                           std::uint32_t serial);
    virtual void WriteDTIM(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteNETP(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteNSRV(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteWLAN(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteCURP(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteWARP(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteSUCP(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteENCD(CmdExecuter& executer, const SettingsHistory& history);

    // Opens a link to the unit, runs the steps in order and closes the link, also when a
    // step fails (ExceptionCmd) or a factory does (ExceptionVNT).
    void RunSequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, const ExchangeObserver& observer = {});
};

}  // namespace vonnet
