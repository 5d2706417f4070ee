// The group "ネットワーク設定": the wired network from NETP and NSRV and, on the wireless
// LAN model, the wireless LAN from WLAN.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// Needs NETP (missing: 2500) and NSRV (missing: 2501). The three wireless LAN rows are
// added only for an LX-900AW history (device type 80) that has a WLAN section; the
// section's keys (WEP, PSK) are never shown.
class FactoryPGPNetworkSettings : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
