#include "core/registration/RegInfoHeader.h"

#include "core/base/ExceptionVNT.h"
#include "core/registration/RegistrationCodes.h"

namespace vonnet {

namespace {
constexpr std::size_t kBaseSerialOffset = 4;
}  // namespace

void RegInfoHeader::Validate() const {
    if (empty()) {
        return;
    }
    Require(bytes().size() >= kMinLength, "", reg_codes::kHeaderTooShort);
    Require(blockKind() == kKindPresent || blockKind() == kKindNone, "", reg_codes::kHeaderKind);
}

// A header built by hand may be non-empty yet shorter than 8 bytes; such a header has no
// serial to give or take, so it fails like an empty one instead of being read past its end.
std::uint32_t GetBaseSerial(const RegInfoHeader& header) {
    Require(header.Holds(kBaseSerialOffset, 4), "", reg_codes::kBaseSerialRead);
    return header.uint32At(kBaseSerialOffset);
}

void SetBaseSerial(RegInfoHeader& header, std::uint32_t serial) {
    Require(header.Holds(kBaseSerialOffset, 4), "", reg_codes::kBaseSerialStore);
    header.setUint32At(kBaseSerialOffset, serial);
}

}  // namespace vonnet
