// The copy sequence of the LX-900NW: that of the LX-900AW without the wireless LAN
// settings, which the model does not have.
#pragma once

#include "recovery/RecoveryLX900AW.h"

namespace vonnet {

class RecoveryLX900NW : public RecoveryLX900AW {
  public:
    // Sends nothing.
    void WriteWLAN(CmdExecuter& executer, const SettingsHistory& history) override;
};

}  // namespace vonnet
