#include "emulator/unit/RemoteUnit.h"

#include <algorithm>

#include "core/base/StringTable.h"
#include "core/identity/DeviceType.h"
#include "core/text/Cp932.h"

namespace vonnet::emu {

std::vector<RemoteModelInfo> RemoteModels() {
    std::vector<RemoteModelInfo> models;
    for (const DeviceTypeInfo& info : DeviceTypeTable()) {
        if (info.kind != UnitKind::Remote) {
            continue;
        }
        // A type named by variant has no single name to load, so it yields one entry per variant
        // instead of one for the type.
        if (info.stringId != kNamedByVariant) {
            models.push_back({LoadBuiltInString(info.stringId), info.type, 0});
            continue;
        }
        for (const SensorVariantInfo& variant : Lx915VariantTable()) {
            models.push_back({LoadBuiltInString(variant.stringId), info.type, variant.variant});
        }
    }
    return models;
}

std::optional<RemoteModelInfo> FindRemoteModel(std::string_view name) {
    for (RemoteModelInfo& model : RemoteModels()) {
        if (model.name == name) {
            return std::move(model);
        }
    }
    return std::nullopt;
}

std::string RemoteSpecModelName(const RemoteSpec& remoteSpec) {
    for (RemoteModelInfo& model : RemoteModels()) {
        // Both must match, as the variants of one type share its device type.
        if (model.deviceType == DeviceTypeOf(remoteSpec.serial) &&
            model.variant == remoteSpec.variant) {
            return std::move(model.name);
        }
    }
    return {};
}

// nameBytes_ is built from remoteSpec_, not from the moved-from parameter, so remoteSpec_ must
// stay declared first in the class.
RemoteUnit::RemoteUnit(RemoteSpec remoteSpec)
    : remoteSpec_(std::move(remoteSpec)), nameBytes_(ToCp932(remoteSpec_.name)) {
    nameBytes_.resize(std::min(nameBytes_.size(), kRemoteNameSize));
}

// Serial 0x12345678 gives 78 56 34 12, then four zero bytes.
Bytes RemoteUnit::Identity() const {
    Bytes identity(kRemoteIdentitySize, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        identity[i] = static_cast<std::uint8_t>(remoteSpec_.serial >> (8 * i));
    }
    return identity;
}

std::string RemoteUnit::NameBytes() const {
    std::string bytes = nameBytes_;
    bytes.resize(kRemoteNameSize, '\0');
    return bytes;
}

Bytes RemoteUnit::DataBlock() const {
    Bytes block(kRemoteBlockSize, 0);
    block[0] = static_cast<std::uint8_t>(kRemoteBlockSize & 0xFF);
    block[1] = static_cast<std::uint8_t>(kRemoteBlockSize >> 8);
    const Bytes identity = Identity();
    std::copy(identity.begin(), identity.end(), block.begin() + kRemoteIdentityAt);
    const std::string name = NameBytes();
    std::transform(name.begin(), name.end(), block.begin() + kRemoteNameAt,
                   [](char c) { return static_cast<std::uint8_t>(c); });
    block[kRemoteNumberAt] = remoteSpec_.number;
    block[kRemoteChannelAt] = remoteSpec_.channel;
    block[kRemoteBandAt] = remoteSpec_.band;
    return block;
}

// A name without a zero byte is taken whole, so the caller must keep it to 8 bytes. Each call
// counts as a registration, even with unchanged values.
void RemoteUnit::Register(std::string_view nameBytes, std::uint8_t number, std::uint8_t channel,
                          std::uint8_t band) {
    nameBytes_.assign(nameBytes.substr(0, std::min(nameBytes.find('\0'), nameBytes.size())));
    remoteSpec_.name = FromCp932(nameBytes_);
    remoteSpec_.number = number;
    remoteSpec_.channel = channel;
    remoteSpec_.band = band;
    ++registrations_;
}

}  // namespace vonnet::emu
