// WSUCP: automatic sending of recorded data, and RSUCP, the probe that tells by its reply
// whether the unit knows the keys EVT0 and DRNG.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

// EVT0 ... EVT8 and DRNG have no setter: their code page 932 texts go straight into
// request through SetValue.
class CmdSUCP : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    // "1" or "0".
    int SetENABLE(std::int32_t yes);
    // 0 or 1, else 1.
    int SetROUTE(std::int32_t value);
    // At most 64 bytes, else 1.
    int SetTO1(std::string_view text);
    int SetSBJ(std::string_view text);
    int SetATTACH(std::string_view text);
    int SetFNAME(std::string_view text);
    // At most 192 bytes, else 1.
    int SetDIR(std::string_view text);

  protected:
    explicit CmdSUCP(std::string commandName);
};

class CmdWSUCP : public CmdClone<CmdWSUCP, CmdSUCP> {
  public:
    CmdWSUCP();
};

// Sends no keys, also when run again with the previous reply's entries in request.
class CmdRSUCP : public CmdClone<CmdRSUCP, CmdSUCP> {
  public:
    CmdRSUCP();
    int BuildRequest(int phase, Bytes& frame) override;
};

}  // namespace vonnet
