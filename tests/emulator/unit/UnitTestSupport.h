// Helpers for the emulated unit's tests: one request in, the decoded reply out, and the
// unit seen through the USB library interface so that the PC's executor can drive it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/CommLibrary.h"
#include "core/protocol/ParamMap.h"
#include "core/text/Bytes.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu::test {

struct Reply {
    std::int32_t received = 0;  // Receive's result
    std::string name;
    std::uint16_t status = 0;
    std::uint16_t detail = 0;
    ParamMap entries;  // STATUS among them
    std::int32_t code() const { return std::int32_t{status} * 10000 + detail; }
    // The entry's value; empty when the reply lacks it.
    std::string Entry(const std::string& key) const {
        const auto it = entries.find(key);
        return it == entries.end() ? std::string{} : it->second;
    }
};

// Sends the request (the link opened first if need be) and receives and decodes the reply.
// A reply that does not decode fails the test.
Reply Exchange(EmulatedUnit& unit, std::string_view name, const ParamMap& entries = {});

// Bytes as the text a ParamMap value holds, and back.
std::string Text(const Bytes& bytes);
Bytes BytesOf(std::string_view text);

// A unit with default options.
inline constexpr std::uint32_t kAwSerial = (80u << 17) | 0x123;
inline constexpr std::uint32_t kNwSerial = (78u << 17) | 0x45;
inline constexpr std::uint32_t kDcSerial = (41u << 17) | 0x7;
inline constexpr std::uint32_t kMbsSerial = (81u << 17) | 0x9;
inline constexpr std::uint32_t kCSerial = (77u << 17) | 0x1;
inline constexpr std::uint32_t kGsmSerial = (79u << 17) | 0x2;
std::uint32_t SerialOf(Model model);

// The unit behind the seven library calls, for CmdExecuter.
class UnitLink : public CommLibrary {
  public:
    explicit UnitLink(EmulatedUnit& unit) : unit_(unit) {}

    std::int32_t GetConnectNum(UnitSelector family) override;
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override;
    std::int32_t OpenUSBComm(std::uint32_t serial) override;
    std::int32_t CloseComm(std::uint32_t serial) override;
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override;
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override;
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override;

    // The frames the executor sent, decoded: command name and entries.
    const std::vector<ParamMap>& sent() const { return sent_; }

  private:
    bool Listed(UnitSelector family) const;

    EmulatedUnit& unit_;
    std::vector<ParamMap> sent_;
};

}  // namespace vonnet::emu::test
