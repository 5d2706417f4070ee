// WWARP: monitoring of warnings and where the warnings are sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdWARP : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    // "1" or "0".
    int SetENABLE(std::int32_t yes);
    // 0 to 1440, else 1 (a negative interval too).
    int SetINT(std::int32_t minutes);
    // 0 to 2, else 1.
    int SetROUTE(std::int32_t value);
    // Destinations, subject and comment: at most 64 bytes, else 1.
    int SetTO1(std::string_view text);
    int SetTO2(std::string_view text);
    int SetTO3(std::string_view text);
    int SetTO4(std::string_view text);
    int SetSBJ(std::string_view text);
    int SetBODY(std::string_view text);
    // Bit sets of warning kinds, any value.
    int SetFN1(std::int32_t bits);
    int SetFN2(std::int32_t bits);
    int SetFN3(std::int32_t bits);
    int SetFN4(std::int32_t bits);
    int SetEXT(std::int32_t bits);

  protected:
    explicit CmdWARP(std::string commandName);
};

class CmdWWARP : public CmdClone<CmdWWARP, CmdWARP> {
  public:
    CmdWWARP();
};

}  // namespace vonnet
