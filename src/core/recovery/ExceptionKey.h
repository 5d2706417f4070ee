// A factory's refusal of one key of a history section: the same failure as any refusal (its
// code and the usual text), and which section, key and value it was, for a report that names
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/ExceptionVNT.h"

namespace vonnet {

class ExceptionKey : public ExceptionVNT {
  public:
    // The message is FailureMessage(code). text is the key's text in the history (UTF-8),
    // none for a required key that is missing; a secret key's text is kept only as the mask.
    ExceptionKey(std::int32_t code, std::string_view section, std::string_view key,
                 std::optional<std::string_view> text);

    const std::string& section() const noexcept { return section_; }  // "DTIM"
    const std::string& key() const noexcept { return key_; }          // "DIFF"
    // The history's text ("+09:00"), masked for a secret key; none for a missing key.
    const std::optional<std::string>& value() const noexcept { return value_; }

  private:
    std::string section_;
    std::string key_;
    std::optional<std::string> value_;
};

}  // namespace vonnet
