// The group "警報 / モニタリング設定": current value sending (CURP) and alarm monitoring
// (WARP) with their intervals, routes, recipients and conditions.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// LX-900NW and LX-900AW: with the monitoring rows and both intervals; CURP missing 2400,
// WARP missing 2401.
class FactoryPGPMoniWarSettings_LX900W : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

// LX-900MBS: without the monitoring rows and the alarm interval, and without the "do not
// send" route; CURP missing 2300, WARP missing 2301.
class FactoryPGPMoniWarSettings_LX900MBS : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
