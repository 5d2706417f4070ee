#include "core/registration/RegGroup.h"

#include <algorithm>
#include <string_view>

#include "core/base/ExceptionVNT.h"
#include "core/registration/RegistrationCodes.h"
#include "core/text/Cp932.h"

namespace vonnet {

void RegGroup::Validate() const {
    Require(bytes().size() >= kMinLength, "", reg_codes::kGroupTooShort);
    Require(blockKind() == kKind, "", reg_codes::kGroupKind);
}

std::string GroupName(const RegGroup& group) {
    constexpr std::size_t kNameOffset = 16;
    constexpr std::size_t kNameWidth = 8;
    const Bytes& bytes = group.bytes();
    // Has to come before the iterator arithmetic: in a shorter block begin would lie past the end
    // and the size subtraction would wrap.
    if (bytes.size() <= kNameOffset) {
        return {};
    }
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(kNameOffset);
    const auto limit =
        begin + static_cast<std::ptrdiff_t>(std::min(kNameWidth, bytes.size() - kNameOffset));
    // Without a zero byte find returns limit, so a name may fill all eight bytes; a 22-byte block
    // offers 22 - 16 = 6.
    const auto end = std::find(begin, limit, std::uint8_t{0});
    const std::string raw(begin, end);
    return FromCp932(raw);
}

}  // namespace vonnet
