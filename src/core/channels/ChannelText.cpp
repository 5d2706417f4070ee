#include "core/channels/ChannelText.h"

#include <cstdlib>

namespace vonnet::channels {
namespace {

// Kept apart from the digits because integer division loses the sign: -5 / 10 is 0, yet the text
// must be "-0.5".
std::string Sign(std::int32_t value) {
    return value < 0 ? "-" : "";
}

// 64 bits, since the lowest 32-bit value has no 32-bit absolute value.
std::int64_t Magnitude(std::int32_t value) {
    return std::llabs(std::int64_t{value});
}

}  // namespace

std::string SignedTenths(std::int32_t value) {
    const std::int64_t magnitude = Magnitude(value);
    return Sign(value) + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

std::string SignedWholeTenths(std::int32_t value) {
    return Sign(value) + std::to_string(Magnitude(value) / 10);
}

std::string WithUnit(std::string number, bool withUnit, std::string_view unit) {
    if (withUnit) {
        number += unit;
    }
    return number;
}

}  // namespace vonnet::channels
