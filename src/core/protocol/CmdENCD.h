// WENCD: the character encodings of mail and FTP file names, and RENCD, the probe whose
// success (20000) tells that the unit has these settings at all.
#pragma once

#include <cstdint>
#include <string>

#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdENCD : public CmdBase {
  public:
    int BuildRequest(int phase, Bytes& frame) override;

    // Encoding codes, any value.
    int SetMAIL(std::int32_t code);
    int SetFTP(std::int32_t code);

  protected:
    explicit CmdENCD(std::string commandName);
};

class CmdWENCD : public CmdClone<CmdWENCD, CmdENCD> {
  public:
    CmdWENCD();
};

// Sends no keys, also when run again with the previous reply's entries in request.
class CmdRENCD : public CmdClone<CmdRENCD, CmdENCD> {
  public:
    CmdRENCD();
    int BuildRequest(int phase, Bytes& frame) override;
};

}  // namespace vonnet
