// Pieces of the display texts shared by the channel value types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vonnet::channels {

// What a missing value shows, never followed by a unit.
inline constexpr std::string_view kMissingValueText = "----";

// "-" for a negative value, then the whole part, '.', and the tenths digit.
std::string SignedTenths(std::int32_t value);
// "-" for a negative value, then the whole part of value / 10, truncated.
std::string SignedWholeTenths(std::int32_t value);
// The number followed by the unit (which brings its own leading blank) when asked.
std::string WithUnit(std::string number, bool withUnit, std::string_view unit);

}  // namespace vonnet::channels
