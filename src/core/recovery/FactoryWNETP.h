// The network settings of a history (section NETP) as the WNETP command.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdNETP.h"

namespace vonnet {

// Every key must be present. Missing / refused: IP 6000/6001, MASK 6002/6003, GW 6004/6005,
// DNS1 6006/6007, DNS2 6008/6009, DHCP 6010/6011, PW 6012/6013.
class FactoryWNETP {
  public:
    virtual ~FactoryWNETP() = default;

    // None when the history has no NETP section.
    virtual std::shared_ptr<CmdWNETP> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
