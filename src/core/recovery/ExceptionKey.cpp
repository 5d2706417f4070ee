#include "core/recovery/ExceptionKey.h"

#include "core/base/SecretKeys.h"

namespace vonnet {

ExceptionKey::ExceptionKey(std::int32_t code, std::string_view section, std::string_view key,
                           std::optional<std::string_view> text)
    : ExceptionVNT(code, FailureMessage(code)), section_(section), key_(key) {
    if (text.has_value()) {
        value_ = std::string(Shown(key, *text));
    }
}

}  // namespace vonnet
