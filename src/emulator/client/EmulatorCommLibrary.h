// The USB communication library's seven calls answered by the emulator daemon: what the
// drop-in library libvonnet-emu-comm.so exports, as a CommLibrary that tests can also use
// in-process.
//
// Results. Besides what the units themselves answer:
// - a unit that is gone (unplugged with `vonnet-emu unplug`, or by its `unplug-after`
//   fault; the unit module answers the same for a vanished unit): -22 (USB open error) to
//   open, close and clearing, -25 (send error) to sending, -28 (receive time-out) to
//   receiving;
// - no daemon (or it cannot be reached): listing gives 0 units, the rest as for a unit
//   that is gone, as with the cable pulled;
// - a link this process has not opened, of a unit that is there: -22 throughout;
// - a frame that is empty or longer than 65536 bytes, or given without its bytes: -25 (send
//   error); a reply longer than the caller's buffer, or no buffer: -27 (received data size
//   invalid), the reply being discarded;
// - the daemon not answering within its deadline (5 s, or the receive time-out plus 5 s):
//   as without a daemon.
//
// Threads. One connection per process, one call at a time on it (a mutex); a call that
// finds the connection broken (the daemon restarted) connects again and retries once, and
// a child process after fork makes its own connection instead of sharing its parent's.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "core/protocol/CommLibrary.h"
#include "emulator/client/DaemonConnection.h"

namespace vonnet::emu {

class EmulatorCommLibrary final : public CommLibrary {
  public:
    // socketPath is asked at every new connection (VONNET_EMULATOR_SOCKET by default), so a
    // process may point at another daemon between calls.
    explicit EmulatorCommLibrary(std::function<std::string()> socketPath);
    EmulatorCommLibrary();

    std::int32_t GetConnectNum(UnitSelector family) override;
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override;
    std::int32_t OpenUSBComm(std::uint32_t serial) override;
    std::int32_t CloseComm(std::uint32_t serial) override;
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override;
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override;
    // timeout in seconds (negative counts as 0, above 600 as 600).
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override;

  private:
    // The reply, or none when the daemon could not be reached or did not answer.
    std::optional<wire::Reply> Call(const wire::Request& request, posix::Deadline deadline);
    std::int32_t ResultCall(const wire::Request& request, std::int32_t failure);
    std::optional<std::vector<std::uint32_t>> Family(UnitSelector family);

    std::function<std::string()> socketPath_;
    std::mutex mutex_;
    std::optional<DaemonConnection> connection_;
    std::int64_t connectedProcess_ = 0;
};

// The longest receive time-out the library waits for, in seconds.
inline constexpr std::int32_t kMaxReceiveTimeoutSeconds = 600;

}  // namespace vonnet::emu
