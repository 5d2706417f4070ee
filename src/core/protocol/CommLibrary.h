// The USB communication library as the program sees it: seven calls that list units, open
// a link by serial number and move whole frames. Implementations: the library loaded at
// run time, and scripted fakes in the tests.
#pragma once

#include <cstdint>
#include <span>

#include "core/text/Bytes.h"

namespace vonnet {

// Which family a listing asks for.
struct UnitSelector {
    std::uint32_t selector;
    std::int32_t flag;
};
inline constexpr UnitSelector kSelectorLX900{0x500, 0};  // C, NW, AW, GSM, MBS
inline constexpr UnitSelector kSelectorLX900DC{0xDC01, 1};

// The library's results that the user interface names.
inline constexpr std::int32_t kCommLanError = -20;
inline constexpr std::int32_t kCommUsbOpenError = -22;
inline constexpr std::int32_t kCommBusy = -24;
inline constexpr std::int32_t kCommSendError = -25;
inline constexpr std::int32_t kCommReceivedInvalid = -26;
inline constexpr std::int32_t kCommReceivedSizeInvalid = -27;
inline constexpr std::int32_t kCommReceiveTimeout = -28;

class CommLibrary {
  public:
    virtual ~CommLibrary() = default;

    // Number of connected units of the family; 0 means none.
    virtual std::int32_t GetConnectNum(UnitSelector family) = 0;
    // Writes up to serials.size() serial numbers; the number written (0 or less: none).
    virtual std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) = 0;
    // 0 when the link is open.
    virtual std::int32_t OpenUSBComm(std::uint32_t serial) = 0;
    virtual std::int32_t CloseComm(std::uint32_t serial) = 0;
    // direction 1, then 0: discards pending data both ways.
    virtual std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) = 0;
    // 0 when the whole frame was sent.
    virtual std::int32_t SendComm(std::uint32_t serial, ByteView frame) = 0;
    // Bytes of one complete reply frame placed in the buffer, or a negative failure.
    virtual std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                                  std::int32_t timeout) = 0;
};

}  // namespace vonnet
