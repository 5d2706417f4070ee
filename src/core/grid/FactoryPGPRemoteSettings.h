// The group "子機設定": one sub-group per registered remote unit, from the history's
// registration table.
#pragma once

#include "core/grid/FactoryPGP.h"
#include "core/identity/DeviceType.h"

namespace vonnet {

class FactoryPGPRemoteUnit;

// Every registered remote unit of a model the grid knows, group by group in table order;
// a remote unit of any other device type is left out. The group is returned also when it
// has no sub-groups.
class FactoryPGPRemoteSettings : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;

    // The factory of a remote model's sub-group; null for a device type the grid does not
    // show.
    static const FactoryPGPRemoteUnit* FactoryFor(DeviceType type);
};

}  // namespace vonnet
