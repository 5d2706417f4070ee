// The copy sequence of the LX-900NW: that of the LX-900AW without the wireless LAN
// settings, which the model does not have.
#pragma once

#include "core/recovery/RecoveryLX900AW.h"

namespace vonnet {

class RecoveryLX900NW : public RecoveryLX900AW {
  public:
    // The LX-900AW's steps but WriteWLAN.
    static CopySteps Steps();

    void RunSequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, const ExchangeObserver& observer = {}) const;
};

}  // namespace vonnet
