// The single row naming the model the loaded history was taken from.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// "機種" with the base unit model of the history's device type; any type that is not a
// base unit model (a history that names no model, or none at all) raises 2000.
class FactoryPGPDeviceType : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
