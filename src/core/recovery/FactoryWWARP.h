// The warning settings of a history (section WARP) as the WWARP command, for the LX-900NW
// and LX-900AW (LX900W) and for the LX-900MBS.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdWARP.h"

namespace vonnet {

// Refused values: ENABLE 7100, ROUTE 7101, INT 7102, SBJ 7103, BODY 7104, TO1 to TO4 7105
// to 7108, FN1 to FN4 7109 to 7112, EXT 7113. A ROUTE of 2 is not sent.
class FactoryWWARP_LX900W {
  public:
    virtual ~FactoryWWARP_LX900W() = default;

    // None when the history has no WARP section; otherwise a command, possibly without keys.
    virtual std::shared_ptr<CmdWWARP> Create(const SettingsHistory& history) const;
};

// No ROUTE; an INT below 5 is sent as 5. Refused values: ENABLE 7000, INT 7002, SBJ 7003,
// BODY 7004, TO1 to TO4 7005 to 7008, FN1 to FN4 7009 to 7012, EXT 7013.
class FactoryWWARP_LX900MBS {
  public:
    virtual ~FactoryWWARP_LX900MBS() = default;

    // None when the history has no WARP section; otherwise a command, possibly without keys.
    virtual std::shared_ptr<CmdWWARP> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
