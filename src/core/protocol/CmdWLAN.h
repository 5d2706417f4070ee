// WWLAN: channel, SSID and security of the base unit's wireless LAN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdWLAN : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    // 0 to 13: below 1, above 2.
    int SetCH(std::int32_t value);
    // At most 32 bytes, else 1.
    int SetSSID(std::string_view text);
    // One of the five security modes 0 to 4: below 1, above 2.
    int SetSEC(std::int32_t value);
    // 1 to 26 bytes: empty 1, longer 2.
    int SetWEP(std::string_view text);
    // 1 to 64 bytes: empty 1, longer 2.
    int SetPSK(std::string_view text);

  protected:
    explicit CmdWLAN(std::string commandName);
};

class CmdWWLAN : public CmdClone<CmdWWLAN, CmdWLAN> {
  public:
    CmdWWLAN();
};

}  // namespace vonnet
