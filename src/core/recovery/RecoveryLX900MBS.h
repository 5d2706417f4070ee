// The copy sequence of the LX-900MBS: access point and mobile settings first, no network,
// wireless LAN or encoding settings.
#pragma once

#include <cstdint>

#include "history/SettingsHistory.h"
#include "protocol/Clock.h"
#include "protocol/CmdExecuter.h"
#include "protocol/CommLibrary.h"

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

    virtual ~RecoveryLX900MBS() = default;

    virtual void WriteUINF(CmdExecuter& executer, const SettingsHistory& history);
    // The APN command answers 30000 when the unit has taken it.
    virtual void WriteEAPNS(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteGSMP(CmdExecuter& executer, const SettingsHistory& history);
    // 20006 is a failure like any other answer but 20000: the model is never sent a SAVE
    // bracket.
    virtual void WriteSETF(CmdExecuter& executer, const SettingsHistory& history,
                           std::uint32_t serial);
    virtual void WriteDTIM(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteNSRV(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteCURP(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteWARP(CmdExecuter& executer, const SettingsHistory& history);
    virtual void WriteSUCP(CmdExecuter& executer, const SettingsHistory& history);

    // As RecoveryLX900AW::RunSequence, with this model's steps.
    void RunSequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, const ExchangeObserver& observer = {});
};

}  // namespace vonnet
