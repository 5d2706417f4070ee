// The access point (APN) of a history's mobile-data section (GSMP) as the EAPNS command of
// the LX-900MBS.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdEAPNS.h"

namespace vonnet {

// Refused values: APNAME 5000, APID 5001, APPW 5002, AUTH 5003.
class FactoryEAPNS {
  public:
    virtual ~FactoryEAPNS() = default;

    // None when the history has no GSMP section or the section holds none of the keys.
    virtual std::shared_ptr<CmdEAPNS> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
