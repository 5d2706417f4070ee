// The shared channel value type of each channel type code, and the display text of a raw
// value: the one entry point the rest of the program formats channel values through.
//
// Error style of this layer: no ExceptionVNT. An unknown code is VxChTypeNull and a missing
// value shows as "----"; the one refusal, std::runtime_error "使用禁止" from the 16-bit
// operations of the 32-bit pulse types, is a fault of the caller, which reads those apart.
#pragma once

#include <cstdint>
#include <string>

#include "core/channels/VxChTypeBase.h"

namespace vonnet {

// The type for a channel type code; an unknown code gives VxChTypeNull. Each instance is
// created on its first request and lives for the rest of the run.
const VxChTypeBase& ChannelTypeFor(std::int32_t code);

// The raw's text with its unit. Throws std::runtime_error "使用禁止" for the codes of the
// 32-bit cumulative pulse count (333, 334, 589, 590), which cannot take 16-bit raws.
std::string FormatChannelValue(std::int32_t code, std::int32_t raw);

}  // namespace vonnet
