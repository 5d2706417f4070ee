// The row factories of the settings list: one stateless class per group (or single row)
// that builds its rows from the loaded history.
#pragma once

#include <memory>

#include "core/grid/PropertyRows.h"

namespace vonnet {

class SettingsHistory;

class FactoryPGP {
  public:
    virtual ~FactoryPGP() = default;
    // A new top-level row (a group, or a single value row), or none when the group is left
    // out. Raises ExceptionVNT with the factory's code when a section it needs is missing.
    virtual std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const = 0;
};

}  // namespace vonnet
