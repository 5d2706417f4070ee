// The group "中継機設定": one sub-group per registered repeater, from the history's
// registration table.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// Every repeater, group by group: serial number, model, group name, repeater number and
// the group's frequency channel.
class FactoryPGPRepeaterSettings : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
