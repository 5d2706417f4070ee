// The model name of a registered remote unit, from its record: the serial number's device
// type and, for the LX-915 family, the sensor variant byte.
#pragma once

#include <string>

#include "core/registration/RegRemote.h"

namespace vonnet {

// The model of a registered remote unit, from its serial number (record bytes 6 to 9) and,
// for the LX-915 family, its sensor variant byte (byte 36). The empty text for base unit
// types, unknown types and unknown variants.
std::string RemoteModelName(const RegRemote& remote);

}  // namespace vonnet
