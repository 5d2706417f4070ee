/*
 * Accepts a repeater's record by length first and kind second, so a short record reports 9030.
 */
#include "registration/RegRepeater.h"

#include "app/ExceptionVNT.h"
#include "registration/RegistrationCodes.h"

namespace vonnet {

void RegRepeater::Validate() const {
    Require(bytes().size() >= kMinLength, "", reg_codes::kRepeaterTooShort);
    Require(blockKind() == kKind, "", reg_codes::kRepeaterKind);
}

}  // namespace vonnet
