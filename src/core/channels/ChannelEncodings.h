// The bit layouts in which channel raw values are stored, as pure functions shared by the
// channel value types. Arithmetic runs in 64 bits or unsigned, so no input can overflow.
#pragma once

#include <cstdint>

#include "core/text/Bytes.h"

namespace vonnet::channels {

// The 16 bits of a raw that count, and a result reduced to them.
constexpr std::uint16_t Low16(std::int32_t raw) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(raw) & 0xFFFFu);
}
constexpr std::int32_t AsRaw(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(value) & 0xFFFFu);
}
constexpr std::int32_t SignedLow16(std::int32_t raw) {
    return static_cast<std::int16_t>(Low16(raw));
}

// A missing-value code as it is stored: low byte first.
Bytes CodeBytes(std::uint16_t code);

// floor(scale * x + 0.1): the 0.1 absorbs the binary error of decimal fractions such as
// 25.3 * 10. Results beyond the 32-bit range are held at its ends and NaN gives 0, since
// converting them as they stand is undefined.
std::int32_t FloorScaled(double x, double scale);
// (int) x, truncated toward zero, held in the 32-bit range like FloorScaled.
std::int32_t Truncated(double x);

// Offset tenths: integer = signed 16-bit raw - 1000.
std::int32_t OffsetTenthsToInteger(std::int32_t raw);
std::int32_t OffsetTenthsFromInteger(std::int32_t value);

// Plain: integer = raw as unsigned 16-bit. Steps move by one raw between the ends.
std::int32_t PlainToInteger(std::int32_t raw);
std::int32_t PlainFromInteger(std::int32_t value);
std::int32_t PlainStepUp(std::int32_t raw, std::int32_t rawMax);
std::int32_t PlainStepDown(std::int32_t raw, std::int32_t rawMin);

// Exponent/mantissa, unsigned: e = bits 12-15, m = bits 0-11, integer = m << e.
// Values too large even for e = 15 give 0xFFFF, the top of the encoding, instead of
// wrapping round to a small one.
std::int32_t ExpMantissaToInteger(std::int32_t raw);
std::int32_t ExpMantissaFromInteger(std::int32_t value);
// A full mantissa 0xFFF steps to mantissa 0x800 of the next exponent and back, so that
// steps stay continuous across exponents.
std::int32_t ExpMantissaStepUp(std::int32_t raw, std::int32_t rawMax);
std::int32_t ExpMantissaStepDown(std::int32_t raw, std::int32_t rawMin);

// Exponent/mantissa, signed: bit 15 = sign, e = bits 12-14, m = bits 0-11; a negative
// value keeps its mantissa as a 12-bit two's complement. Values beyond e = 7 give 0xF000.
std::int32_t SignedExpMantissaToInteger(std::int32_t raw);
std::int32_t SignedExpMantissaFromInteger(std::int32_t value);
// Steps go to the neighbouring value on the grid of representable values (spacing 1 << e),
// stopping at the ends; the value comparison is needed because the sign bit breaks the
// order of raws.
std::int32_t SignedExpMantissaStepUp(std::int32_t raw, std::int32_t rawMax);
std::int32_t SignedExpMantissaStepDown(std::int32_t raw, std::int32_t rawMin);

// Sign/magnitude in 14 bits: bit 14 = sign, bits 0-13 = magnitude.
std::int32_t SignMagnitude14ToInteger(std::int32_t raw);
std::int32_t SignMagnitude14FromInteger(std::int32_t value);

}  // namespace vonnet::channels
