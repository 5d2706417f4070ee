// The base unit information of a history (section UINF: name, temperature unit,
// description) as the WUINF command.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdUINF.h"

namespace vonnet {

// A refused NAME fails with 6900, UNITS with 6901, DESC with 6902; absent keys are left out.
class FactoryWUINF {
  public:
    virtual ~FactoryWUINF() = default;

    // The WUINF command, or none when the section holds none of the three keys. A history
    // without UINF fails with 9210.
    virtual std::shared_ptr<CmdWUINF> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
