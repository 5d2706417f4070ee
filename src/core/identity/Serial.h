// How a serial number is shown to the user.
#pragma once

#include <cstdint>
#include <string>

namespace vonnet {

// Eight upper-case hexadecimal digits with leading zeros, e.g. "0000ABCD".
std::string FormatSerial(std::uint32_t serial);

}  // namespace vonnet
