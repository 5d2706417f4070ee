// The wireless LAN settings of a history (section WLAN) as the WWLAN command.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdWLAN.h"

namespace vonnet {

// Every key must be present. Missing / refused: CH 7200/7201, SSID 7202/7203, SEC 7204/7205,
// WEP 7206/7207, PSK 7208/7209. An empty WEP or PSK is not sent.
class FactoryWWLAN {
  public:
    virtual ~FactoryWWLAN() = default;

    // None when the history has no WLAN section.
    virtual std::shared_ptr<CmdWWLAN> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
