// WNETP: DHCP, addresses and password of the base unit's network connection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdNETP : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    // 0 or 1: below 1, above 2.
    int SetDHCP(std::int32_t value);
    // Addresses of 1 to 15 bytes: empty 1, longer 2.
    int SetIP(std::string_view text);
    int SetMASK(std::string_view text);
    int SetGW(std::string_view text);
    int SetDNS1(std::string_view text);
    int SetDNS2(std::string_view text);
    // 6 to 64 bytes: empty 1, shorter 2, longer 3.
    int SetPW(std::string_view text);

  protected:
    explicit CmdNETP(std::string commandName);
};

class CmdWNETP : public CmdClone<CmdWNETP, CmdNETP> {
  public:
    CmdWNETP();
};

}  // namespace vonnet
