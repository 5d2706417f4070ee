// Byte blocks as they travel between files, units and the registration table.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vonnet {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace vonnet
