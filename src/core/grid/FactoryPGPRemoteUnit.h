// The row factories of single remote units: one per remote model, each building the
// sub-group of one registered remote unit from its registration record.
#pragma once

#include <memory>

#include "core/grid/PropertyRows.h"

namespace vonnet {

class RegGroup;
class RegRemote;

class FactoryPGPRemoteUnit {
  public:
    virtual ~FactoryPGPRemoteUnit() = default;
    // A new group row for the remote unit of the registration group.
    virtual std::unique_ptr<PUPGPBase> Build(const RegGroup& group,
                                             const RegRemote& remote) const = 0;
};

}  // namespace vonnet
