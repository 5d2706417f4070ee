/*
 * Accepts a block as a repeater's record only when its length, tested first, and its kind both
 * fit.
 */
#include "core/registration/RegRepeater.h"

#include "core/base/ExceptionVNT.h"
#include "core/registration/RegistrationCodes.h"

namespace vonnet {

void RegRepeater::Validate() const {
    Require(bytes().size() >= kMinLength, "", reg_codes::kRepeaterTooShort);
    Require(blockKind() == kKind, "", reg_codes::kRepeaterKind);
}

}  // namespace vonnet
