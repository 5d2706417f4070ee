// The remote unit held in optical contact with an emulated base unit: the data block the
// base unit reads from it (EISET) and the registration it is given (EIREG).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Bytes.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu {

// The emulator's remote data block, 64 bytes: bytes 0-1 its length (little-endian), then
// zero bytes up to the fields the base unit reads: 44-51 the identity (the serial number
// little-endian, then four zero bytes), 52-59 the name (code page 932, zero-filled), 60 the
// number, 61 the frequency channel, 62 the BAND, 63 zero.
inline constexpr std::size_t kRemoteBlockSize = 64;
inline constexpr std::size_t kRemoteIdentityAt = 44;
inline constexpr std::size_t kRemoteIdentitySize = 8;
inline constexpr std::size_t kRemoteNameAt = 52;
inline constexpr std::size_t kRemoteNameSize = 8;
inline constexpr std::size_t kRemoteNumberAt = 60;
inline constexpr std::size_t kRemoteChannelAt = 61;
inline constexpr std::size_t kRemoteBandAt = 62;

// A remote model as --remote names it: "LX-911", ..., "LX-915-TC".
struct RemoteModelInfo {
    std::string name;
    std::uint8_t deviceType = 0;
    std::uint8_t variant = 0;  // LX-915 family only
};

// Every remote model by name, from the device type table.
std::vector<RemoteModelInfo> RemoteModels();
std::optional<RemoteModelInfo> FindRemoteModel(std::string_view name);
// The model name of a remote unit as --remote gave it ("LX-915-TC" for a variant); empty
// when no model fits its serial and variant.
std::string RemoteSpecModelName(const RemoteSpec& remoteSpec);

class RemoteUnit {
  public:
    explicit RemoteUnit(RemoteSpec remoteSpec);

    const RemoteSpec& remoteSpec() const noexcept { return remoteSpec_; }
    Bytes DataBlock() const;
    Bytes Identity() const;
    // The name as its 8 zero-filled bytes.
    std::string NameBytes() const;

    // What EIREG writes: the name as 8 zero-filled bytes, number, channel and band.
    void Register(std::string_view nameBytes, std::uint8_t number, std::uint8_t channel,
                  std::uint8_t band);
    int registrations() const noexcept { return registrations_; }

  private:
    RemoteSpec remoteSpec_;
    std::string nameBytes_;  // code page 932, without the zero fill
    int registrations_ = 0;
};

}  // namespace vonnet::emu
