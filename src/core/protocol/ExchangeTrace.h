// The exchange trace: a USB library in front of another that writes every listing, open,
// close and frame to a stream, one line each, for finding out what a unit was sent and what
// it answered. Off unless the program was started with VONNET_TRACE=1; secret values are
// always masked.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "core/protocol/CommLibrary.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Lines written, with the serial number of the link as "%08X":
//   -> 00A60001 WNETP IP(11)="192.168.0.1" PW=********
//   <- 00A60001 WNETP STATUS(9)="0002 0000"
//   <- 00A60001 receive failed: -28 (time-out 5)
//   open 00A60001: 0
// Buffer clearing is not traced: it precedes every send.
class TracingCommLibrary final : public CommLibrary {
  public:
    TracingCommLibrary(CommLibrary& inner, std::ostream& out);
    TracingCommLibrary(std::unique_ptr<CommLibrary> inner, std::ostream& out);
    ~TracingCommLibrary() override;
    TracingCommLibrary(const TracingCommLibrary&) = delete;
    TracingCommLibrary& operator=(const TracingCommLibrary&) = delete;

    std::int32_t GetConnectNum(UnitSelector family) override;
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override;
    std::int32_t OpenUSBComm(std::uint32_t serial) override;
    std::int32_t CloseComm(std::uint32_t serial) override;
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override;
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override;
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override;

  private:
    void Line(const std::string& text);

    std::unique_ptr<CommLibrary> owned_;
    CommLibrary& inner_;
    std::ostream& out_;
};

// The library wrapped in a trace to out (standard error by default) when trace is set,
// otherwise the library itself; none stays none.
std::unique_ptr<CommLibrary> WithTrace(std::unique_ptr<CommLibrary> library, bool trace);
std::unique_ptr<CommLibrary> WithTrace(std::unique_ptr<CommLibrary> library, bool trace,
                                       std::ostream& out);

// One frame as the trace shows it: the command name, then each entry as KEY(length)=value.
// Values of secret keys are the mask; printable ASCII values appear in quotes, cut after
// 64 bytes; other values as the hex of their first 32 bytes, "..." marking a cut. A frame
// that does not decode shows its length, the decode code and its first 8 bytes in hex.
std::string DescribeFrame(ByteView frame);

// One entry as DescribeFrame shows it.
std::string DescribeEntry(std::string_view key, std::string_view value);

}  // namespace vonnet
