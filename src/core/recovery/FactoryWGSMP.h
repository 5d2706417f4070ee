// The mobile-data settings of a history (section GSMP: SMS numbers, SMS commands, GPS) as
// the WGSMP command of the LX-900MBS.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdGSMP.h"

namespace vonnet {

// Refused values: SMS1 5900, SMS2 5901, SMSEN 5902, SMSPW 5903, GPS 5904.
class FactoryWGSMP_LX900MBS {
  public:
    virtual ~FactoryWGSMP_LX900MBS() = default;

    // None when the history has no GSMP section or the section holds none of the keys.
    virtual std::shared_ptr<CmdWGSMP> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
