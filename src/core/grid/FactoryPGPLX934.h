// Sub-groups of the multi-channel remote units LX-934 (illuminance, UV, temperature,
// humidity and the two cumulative values) and LX-936 (CO2, temperature, humidity).
#pragma once

#include "core/grid/FactoryPGPRemoteUnit.h"

namespace vonnet {

class FactoryPGPLX934 : public FactoryPGPRemoteUnit {
  public:
    std::unique_ptr<PUPGPBase> Build(const RegGroup& group, const RegRemote& remote) const override;
};

class FactoryPGPLX936 : public FactoryPGPRemoteUnit {
  public:
    std::unique_ptr<PUPGPBase> Build(const RegGroup& group, const RegRemote& remote) const override;
};

}  // namespace vonnet
