/*
 * Holds an integer row whose SetValue turns every integer width into std::int32_t before the base
 * stores it and updates the modified flag. Typed text passes through two separate limits:
 * ClampTypedNumber enforces a maximum on the edit text, and TextToVar enforces the minimum on
 * commit.
 */
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/base/Format.h"
#include "core/grid/DecimalText.h"
#include "core/grid/PropertyRows.h"

namespace vonnet {

PUPGPNumber::PUPGPNumber(std::string label, std::string description)
    : PUPGPBase(std::move(label), RowValue{std::int32_t{0}}),
      description_(std::move(description)) {}

// Affects later commits only; the value already held is not adjusted to the new range.
void PUPGPNumber::SetRange(std::int32_t minimum, std::int32_t maximum) {
    spinEnabled_ = true;
    minimum_ = minimum;
    maximum_ = maximum;
}

std::int32_t PUPGPNumber::IntValue() const {
    const auto* held = std::get_if<std::int32_t>(&value());
    return held != nullptr ? *held : 0;
}

void PUPGPNumber::SetValue(const RowValue& value) {
    // The narrow widths keep their bit pattern: a signed 8-bit -1 is 255, not -1.
    const RowValue stored = std::visit(
        [](const auto& given) -> RowValue {
            using T = std::decay_t<decltype(given)>;
            if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::uint8_t>) {
                return std::int32_t{static_cast<std::uint8_t>(given)};
            } else if constexpr (std::is_same_v<T, std::int16_t> ||
                                 std::is_same_v<T, std::uint16_t>) {
                // Going through the unsigned type stops sign extension: a std::int16_t -2 is
                // stored as 65534.
                return std::int32_t{static_cast<std::uint16_t>(given)};
            } else if constexpr (std::is_same_v<T, std::int32_t> ||
                                 std::is_same_v<T, std::uint32_t>) {
                return static_cast<std::int32_t>(given);
            } else {
                return given;
            }
        },
        value);
    PUPGPBase::SetValue(stored);
}

bool PUPGPNumber::TextToVar(std::string_view text) {
    const std::int64_t typed = ParseLeadingDecimal(text, INT32_MIN, INT32_MAX);
    // With a range of 10 to 100, "3" is stored as 10 but "500" stays 500. The result is always
    // std::int32_t, even when the row held a text before.
    const auto number = static_cast<std::int32_t>(typed < minimum_ ? minimum_ : typed);
    PUPGPNumber::SetValue(RowValue{number});
    return true;
}

bool ClampTypedNumber(std::string& text, std::int32_t maximum) {
    // Read wider than 32 bits, so that a number just past the largest maximum still exceeds it.
    if (ParseLeadingDecimal(text, INT64_MIN, INT64_MAX) <= maximum) {
        return false;
    }
    text = FormatText("%d", {std::int64_t{maximum}});
    return true;
}

}  // namespace vonnet
