// WNSRV: the mail, FTP, SNTP servers and ports the base unit talks to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

// Every text takes at most 64 bytes (else 1); numbers take any value; yes/no is "1" or "0".
class CmdNSRV : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    int SetSMTPSV(std::string_view text);
    int SetSMTPPT(std::int32_t value);
    int SetFROM(std::string_view text);
    int SetDESCF(std::string_view text);
    int SetAUTHEN(std::int32_t yes);
    int SetAUTHID(std::string_view text);
    int SetAUTHPW(std::string_view text);
    int SetBEFORE(std::int32_t yes);
    int SetPOPSV(std::string_view text);
    int SetPOPID(std::string_view text);
    int SetPOPPW(std::string_view text);
    int SetPOPPT(std::int32_t value);
    int SetFTPSV(std::string_view text);
    int SetFTPID(std::string_view text);
    int SetFTPPW(std::string_view text);
    int SetFTPPT(std::int32_t value);
    int SetPASV(std::int32_t yes);
    int SetSNTP1(std::string_view text);
    int SetSNTP2(std::string_view text);
    int SetSOCPT(std::int32_t value);
    int SetUDPPT(std::int32_t value);
    int SetRESPT(std::int32_t value);

  protected:
    explicit CmdNSRV(std::string commandName);
};

class CmdWNSRV : public CmdClone<CmdWNSRV, CmdNSRV> {
  public:
    CmdWNSRV();
};

}  // namespace vonnet
