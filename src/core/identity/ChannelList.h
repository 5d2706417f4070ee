// The channels of a unit named in an 8-bit channel mask, as shown in the settings grid.
#pragma once

#include <cstdint>
#include <string>

namespace vonnet {

// "Ch.1,Ch.3" for the mask 5: one entry per set bit 0 to 5, in rising order. Bits 6 and 7
// name no channel; a mask without channels gives the empty text.
std::string FormatChannelList(std::uint8_t mask);

}  // namespace vonnet
