// WUINF: the base unit's name, description and temperature unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdUINF : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    // 1 to 32 bytes: empty 1, longer 2.
    int SetNAME(std::string_view text);
    // At most 64 bytes, else 1.
    int SetDESC(std::string_view text);
    // 0 Celsius, 1 Fahrenheit: below 1, above 2.
    int SetUNITS(std::int32_t value);

  protected:
    explicit CmdUINF(std::string commandName);
};

class CmdWUINF : public CmdClone<CmdWUINF, CmdUINF> {
  public:
    CmdWUINF();
};

}  // namespace vonnet
