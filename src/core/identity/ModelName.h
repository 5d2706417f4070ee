// Model names of units from their serial numbers.
#pragma once

#include <cstdint>
#include <string>

namespace vonnet {

// The model name of the serial's device type (string table); the empty text for the types
// the program does not know, and for the LX-961 (63) and the LX-915 family (97), which are
// named only from a remote unit's record.
std::string ModelNameBySerial(std::uint32_t serial);

}  // namespace vonnet
