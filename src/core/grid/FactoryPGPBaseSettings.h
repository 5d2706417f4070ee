// The group "親機設定": the base unit's own name, description and units, and for the
// mobile-data model its APN, SMS and GPS settings.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// LX-900NW and LX-900AW: name, description and temperature unit from UINF (missing: 1200).
class FactoryPGPBaseSettings_LX900W : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

// LX-900MBS: name and temperature unit from UINF (missing: 9210), a sub-group
// "モバイルデータ通信" with the APN from GSMP (missing: 1101), then SMS commands and GPS.
class FactoryPGPBaseSettings_LX900MBS : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
