// WCURP: periodic sending of the current readings by mail or FTP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdCURP : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    // "1" or "0".
    int SetENABLE(std::int32_t yes);
    // Minutes, 1 to 1440, else 1.
    int SetINT(std::int32_t minutes);
    // 0 to 2, else 1.
    int SetROUTE(std::int32_t value);
    // Texts of at most 64 bytes, else 1.
    int SetTO1(std::string_view text);
    int SetSBJ(std::string_view text);
    int SetATTACH(std::string_view text);
    // 0 or 1, else 1.
    int SetBIND(std::int32_t value);
    // At most 64 bytes, else 1.
    int SetFNAME(std::string_view text);
    // At most 192 bytes, else 1.
    int SetDIR(std::string_view text);

  protected:
    explicit CmdCURP(std::string commandName);
};

class CmdWCURP : public CmdClone<CmdWCURP, CmdCURP> {
  public:
    CmdWCURP();
};

}  // namespace vonnet
