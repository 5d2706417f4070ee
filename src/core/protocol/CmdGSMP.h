// WGSMP: SMS numbers, SMS commands and GPS of a base unit with mobile data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdGSMP : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    // At most 16 bytes, else 1.
    int SetSMS1(std::string_view text);
    int SetSMS2(std::string_view text);
    // "1" or "0".
    int SetSMSEN(std::int32_t yes);
    // Exactly 4 bytes, else 1; a double-byte character among them 2; a byte that is not an
    // ASCII letter or digit 3.
    int SetSMSPW(std::string_view text);
    // "1" or "0".
    int SetGPS(std::int32_t yes);

  protected:
    explicit CmdGSMP(std::string commandName);
};

class CmdWGSMP : public CmdClone<CmdWGSMP, CmdGSMP> {
  public:
    CmdWGSMP();
};

}  // namespace vonnet
