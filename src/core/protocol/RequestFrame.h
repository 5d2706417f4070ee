// The request frame of a command that sends parameters, refusing what a frame cannot carry.
#pragma once

#include <string_view>

#include "core/protocol/ParamMap.h"
#include "core/text/Bytes.h"

namespace vonnet {

// BuildRequest result for a request whose payload exceeds the 16-bit length of a frame
// (a text without limit, or a settings-area chunk too large): nothing is sent.
inline constexpr int kRequestTooLong = 160;

// frame := EncodeFrame(name, map); 0, or kRequestTooLong with frame left empty.
int EncodeRequest(std::string_view name, const ParamMap& map, Bytes& frame);

}  // namespace vonnet
