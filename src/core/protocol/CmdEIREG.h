// EIREG: writes a remote unit's registration (identity, name, number, channel, band) over
// the base unit's optical port.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/protocol/CmdBase.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Success is resultCode 50000.
class CmdEIREG : public CmdClone<CmdEIREG, CmdBase> {
  public:
    // target: serial number of the base unit.
    explicit CmdEIREG(std::uint32_t baseSerial);

    // Stores BAND = band first, so that BAND is always sent.
    int BuildRequest(int phase, Bytes& frame) override;

    // The identity bytes as they are (the unit's block carries 8); always 0.
    int SetID(ByteView id);
    // At most 8 code page 932 bytes, sent as exactly 8 with zero fill; longer 1.
    int SetNAME(std::string_view text);
    // 0 to 250, else 1.
    int SetNUM(std::int32_t value);
    // Frequency channel 0 to 255, else 1.
    int SetCH(std::int32_t value);

    std::uint32_t band = 0;
};

}  // namespace vonnet
