/*
 * Recognises a remote unit's record by its length and kind, and writes its unit number as text,
 * with the serial number's device type deciding whether a second number follows.
 */
#include "core/registration/RegRemote.h"

#include "core/base/ExceptionVNT.h"
#include "core/identity/DeviceType.h"
#include "core/registration/RegistrationCodes.h"

namespace vonnet {

bool RegRemote::IsRemoteKind(std::uint8_t kind) noexcept {
    switch (kind) {
        case 0xF7:
        case 0xF8:
        case 0xF9:
        case 0xFA:
        case 0xFE:
            return true;
        default:
            return false;
    }
}

void RegRemote::Validate() const {
    // The length is tested first, so a record that is both too short and of a wrong kind raises
    // 9040, not 9041.
    Require(bytes().size() >= kMinLength, "", reg_codes::kRemoteTooShort);
    Require(IsRemoteKind(blockKind()), "", reg_codes::kRemoteKind);
}

std::string RemoteNumberText(const RegRemote& remote) {
    const unsigned number = remote.unitNumber();
    std::string text = std::to_string(number);
    const DeviceType type = DeviceTypeOf(remote.unitSerial());
    // These models occupy their own number and the next; 255 shows as "255, 256".
    if (type == 96 || type == 98) {
        text += ", " + std::to_string(number + 1);
    }
    return text;
}

}  // namespace vonnet
