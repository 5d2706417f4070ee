// EISET: the base unit reads the data block of a remote unit held against its optical port.
#pragma once

#include <cstdint>

#include "core/protocol/CmdBase.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Success is resultCode 50000. The reply's DATA is the remote unit's block: bytes 44-51 its
// identity, 52-59 its zero-filled name, 60 its number.
class CmdEISET : public CmdClone<CmdEISET, CmdBase> {
  public:
    // target: serial number of the base unit.
    explicit CmdEISET(std::uint32_t baseSerial);

    int BuildRequest(int phase, Bytes& frame) override;

    // Decimal; always 0 (this program sends 1).
    int SetACT(std::int32_t value);
    // request [DATA] (after a successful run, the reply's block); empty when absent.
    Bytes GetDATA() const;
};

}  // namespace vonnet
