// The current-value sending settings of a history (section CURP) as the WCURP command, for
// the LX-900NW and LX-900AW (LX900W) and for the LX-900MBS.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdCURP.h"

namespace vonnet {

// Refused values: ENABLE 5200, ROUTE 5201, INT 5202, SBJ 5203, TO1 5204, ATTACH 5205,
// DIR 5206, FNAME 5207, BIND 5208.
class FactoryWCURP_LX900W {
  public:
    virtual ~FactoryWCURP_LX900W() = default;

    // None when the history has no CURP section; otherwise a command, possibly without keys.
    virtual std::shared_ptr<CmdWCURP> Create(const SettingsHistory& history) const;
};

// Refused values 5100 to 5108 in the same key order; a ROUTE of 2 is not sent.
class FactoryWCURP_LX900MBS {
  public:
    virtual ~FactoryWCURP_LX900MBS() = default;

    // None when the history has no CURP section; otherwise a command, possibly without keys.
    virtual std::shared_ptr<CmdWCURP> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
