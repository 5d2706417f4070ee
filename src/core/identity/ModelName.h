// Model names of units, from their serial numbers or their registration records.
#pragma once

#include <cstdint>
#include <string>

namespace vonnet {

class RegRemote;

// The model name of the serial's device type (string table); the empty text for the types
// the program does not know, and for the LX-961 (63) and the LX-915 family (97), which are
// named only from a remote unit's record.
std::string ModelNameBySerial(std::uint32_t serial);

// The model of a registered remote unit, from its serial number (record bytes 6 to 9) and,
// for the LX-915 family, its sensor variant byte (byte 36). The empty text for base unit
// types, unknown types and unknown variants.
std::string RemoteModelName(const RegRemote& remote);

}  // namespace vonnet
