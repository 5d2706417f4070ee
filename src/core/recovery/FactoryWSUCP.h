// The automatic sending of recorded data of a history (section SUCP) as the WSUCP command.
// EVT0 and DRNG are sent only to a unit whose answer to the RSUCP probe shows that it knows
// them, so the probe is made here too and run by the caller before Create.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdSUCP.h"

namespace vonnet {

// Refused values: ENABLE 6800, ROUTE 6801, SBJ 6802, TO1 6803, ATTACH 6804, DIR 6805,
// FNAME 6806; EVT0 ... EVT8 and DRNG go in unchecked as their code page 932 bytes. 6810
// when the probe did not succeed.
class FactoryWSUCP {
  public:
    virtual ~FactoryWSUCP() = default;

    // The probe: an RSUCP with no keys.
    virtual std::shared_ptr<CmdRSUCP> CreateRead() const;

    // None when the history has no SUCP section. Otherwise the keys of the section are
    // checked first; then the probe must have ended with 20000 (status 2, detail 0), else
    // 6810; then EVT0 and DRNG are added where both the probe's answer and the section hold
    // them. The command is returned even when it holds no key.
    virtual std::shared_ptr<CmdWSUCP> Create(const SettingsHistory& history,
                                             const CmdRSUCP& read) const;
};

}  // namespace vonnet
