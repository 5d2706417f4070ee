// Sub-groups of the single- and two-channel remote units: LX-911 and LX-912, LX-913 and
// LX-917, and the LX-961, which shows its download switch only.
#pragma once

#include "core/grid/FactoryPGPRemoteUnit.h"

namespace vonnet {

// Temperature on one channel: recording, alarm monitoring with channel 1 limits.
class FactoryPGPLX911 : public FactoryPGPRemoteUnit {
  public:
    std::unique_ptr<PUPGPBase> Build(const RegGroup& group, const RegRemote& remote) const override;
};

// Temperature and humidity: as the LX-911, plus the channel 2 (humidity) limits.
class FactoryPGPLX913 : public FactoryPGPRemoteUnit {
  public:
    std::unique_ptr<PUPGPBase> Build(const RegGroup& group, const RegRemote& remote) const override;
};

class FactoryPGPLX961 : public FactoryPGPRemoteUnit {
  public:
    std::unique_ptr<PUPGPBase> Build(const RegGroup& group, const RegRemote& remote) const override;
};

}  // namespace vonnet
