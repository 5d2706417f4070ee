#include "core/channels/ChannelEncodings.h"

#include <cmath>
#include <limits>

namespace vonnet::channels {
namespace {

constexpr std::uint32_t kMantissaMask = 0xFFFu;
constexpr std::uint32_t kMantissaMax = 4095;
constexpr std::uint32_t kFullMantissa = 0xFFFu;
constexpr std::uint32_t kHalfMantissa = 0x800u;
// Sign bit, exponent 7 and mantissa 0, which decodes to -(4096 << 7) = -524288, the lowest value
// of the signed layout. That value itself would need exponent 8, so the encoder reaches it through
// this constant.
constexpr std::int32_t kSignedOverflowRaw = 0xF000;

std::int32_t HeldInRange(double value) {
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    if (value >= kHighest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= kLowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Smallest exponent whose mantissa holds the magnitude.
std::uint32_t ExponentOf(std::uint64_t magnitude) {
    std::uint32_t exponent = 0;
    // 10000 >> 1 is 5000, still above 4095, and 10000 >> 2 is 2500, so the exponent is 2. Zero
    // gives 0.
    while ((magnitude >> exponent) > kMantissaMax) {
        ++exponent;
    }
    return exponent;
}

// Largest representable magnitude not above the given one: the low bits the mantissa
// cannot hold are dropped.
std::uint64_t GridFloor(std::uint64_t magnitude) {
    const std::uint32_t exponent = ExponentOf(magnitude);
    return (magnitude >> exponent) << exponent;
}

// Expects a value already on the grid. Away from zero the spacing of the value's own exponent is
// added (4096 has exponent 1 and goes to 4098). Towards zero the spacing may shrink, so the
// magnitude less one is floored instead: -8192 gives 8191, floored to 8190, hence -8190.
std::int64_t NextSignedValueUp(std::int64_t value) {
    if (value >= 0) {
        const auto magnitude = static_cast<std::uint64_t>(value);
        return value + (std::int64_t{1} << ExponentOf(magnitude));
    }
    const auto magnitude = static_cast<std::uint64_t>(-value);
    return -static_cast<std::int64_t>(GridFloor(magnitude - 1));
}

// Mirror of NextSignedValueUp. Subtracting the spacing of 8192 itself, which is 4, would give 8188
// and skip 8190; flooring 8191 finds it. Zero takes the second path and becomes -1.
std::int64_t NextSignedValueDown(std::int64_t value) {
    if (value > 0) {
        return static_cast<std::int64_t>(GridFloor(static_cast<std::uint64_t>(value) - 1));
    }
    const auto magnitude = static_cast<std::uint64_t>(-value);
    return value - (std::int64_t{1} << ExponentOf(magnitude));
}

}  // namespace

Bytes CodeBytes(std::uint16_t code) {
    return Bytes{static_cast<std::uint8_t>(code & 0xFFu), static_cast<std::uint8_t>(code >> 8)};
}

std::int32_t FloorScaled(double x, double scale) {
    return HeldInRange(std::floor(scale * x + 0.1));
}

std::int32_t Truncated(double x) {
    return HeldInRange(std::trunc(x));
}

std::int32_t OffsetTenthsToInteger(std::int32_t raw) {
    return SignedLow16(raw) - 1000;
}

// Only -33768..31767 comes back unchanged from OffsetTenthsToInteger; beyond that the reduction to
// 16 bits wraps.
std::int32_t OffsetTenthsFromInteger(std::int32_t value) {
    return AsRaw(std::int64_t{value} + 1000);
}

std::int32_t PlainToInteger(std::int32_t raw) {
    return Low16(raw);
}

std::int32_t PlainFromInteger(std::int32_t value) {
    return AsRaw(value);
}

// A raw already beyond the end is returned as it is, not pulled back to the end. PlainStepDown
// does the same.
std::int32_t PlainStepUp(std::int32_t raw, std::int32_t rawMax) {
    const std::int32_t current = Low16(raw);
    return current >= rawMax ? current : current + 1;
}

std::int32_t PlainStepDown(std::int32_t raw, std::int32_t rawMin) {
    const std::int32_t current = Low16(raw);
    return current <= rawMin ? current : current - 1;
}

std::int32_t ExpMantissaToInteger(std::int32_t raw) {
    const std::uint32_t bits = Low16(raw);
    const std::uint32_t exponent = bits >> 12;
    return static_cast<std::int32_t>((bits & kMantissaMask) << exponent);
}

// Picks the smallest exponent that fits and drops the bits shifted out: 10001 becomes mantissa
// 2500 with exponent 2, raw 0x29C4, which decodes to 10000. Negative values are stored as 0.
std::int32_t ExpMantissaFromInteger(std::int32_t value) {
    std::uint32_t mantissa = value < 0 ? 0u : static_cast<std::uint32_t>(value);
    std::uint32_t exponent = 0;
    while (mantissa > kMantissaMax) {
        mantissa >>= 1;
        ++exponent;
    }
    // Reached from 134217728 (4096 << 15) upwards.
    if (exponent > 15) {
        return 0xFFFF;
    }
    return static_cast<std::int32_t>((exponent << 12) | mantissa);
}

std::int32_t ExpMantissaStepUp(std::int32_t raw, std::int32_t rawMax) {
    const std::uint32_t bits = Low16(raw);
    if (static_cast<std::int32_t>(bits) >= rawMax) {
        return static_cast<std::int32_t>(bits);
    }
    const std::uint32_t exponent = bits >> 12;
    // Adding one to 0x0FFF would carry into the exponent and give 0x1000, which decodes to 0.
    // Going to 0x1800 instead turns 4095 into 4096.
    if ((bits & kMantissaMask) == kFullMantissa) {
        if (exponent == 15) {
            return static_cast<std::int32_t>(bits);
        }
        return static_cast<std::int32_t>(((exponent + 1) << 12) | kHalfMantissa);
    }
    return static_cast<std::int32_t>(bits + 1);
}

std::int32_t ExpMantissaStepDown(std::int32_t raw, std::int32_t rawMin) {
    const std::uint32_t bits = Low16(raw);
    if (static_cast<std::int32_t>(bits) <= rawMin) {
        return static_cast<std::int32_t>(bits);
    }
    const std::uint32_t exponent = bits >> 12;
    // With exponent 0 the mantissa 0x800 is an ordinary 2048 and steps to 0x7FF; only higher
    // exponents have a lower one to move into.
    if ((bits & kMantissaMask) == kHalfMantissa && exponent > 0) {
        return static_cast<std::int32_t>(((exponent - 1) << 12) | kFullMantissa);
    }
    return static_cast<std::int32_t>(bits - 1);
}

std::int32_t SignedExpMantissaToInteger(std::int32_t raw) {
    const std::uint32_t bits = Low16(raw);
    const std::uint32_t exponent = (bits >> 12) & 7u;
    if ((bits & 0x8000u) == 0) {
        return static_cast<std::int32_t>((bits & kMantissaMask) << exponent);
    }
    // Undoes the 12-bit two's complement before scaling: mantissa 0xFFF gives magnitude 1, and
    // mantissa 0 gives 4096, not zero.
    const std::uint32_t magnitude = (((~bits) & kMantissaMask) + 1) << exponent;
    return -static_cast<std::int32_t>(magnitude);
}

std::int32_t SignedExpMantissaFromInteger(std::int32_t value) {
    const bool negative = value < 0;
    // Widened before negating, because the lowest 32-bit value has no positive 32-bit counterpart.
    std::int64_t magnitude = negative ? -std::int64_t{value} : std::int64_t{value};
    std::int64_t exponent = 0;
    while (magnitude > kMantissaMax) {
        magnitude >>= 1;
        ++exponent;
    }
    if (exponent > 7) {
        return kSignedOverflowRaw;
    }
    // The magnitude is shifted while positive, so dropped bits round towards zero for both signs.
    // For -5000 it is 2500 with exponent 1; -2500 in 12 bits is 0x63C, and the raw becomes 0x963C.
    const std::int64_t mantissa = (negative ? -magnitude : magnitude) & kMantissaMask;
    return static_cast<std::int32_t>(mantissa | (exponent << 12) | (negative ? 0x8000 : 0));
}

std::int32_t SignedExpMantissaStepUp(std::int32_t raw, std::int32_t rawMax) {
    const std::int32_t value = SignedExpMantissaToInteger(raw);
    if (value >= SignedExpMantissaToInteger(rawMax)) {
        return Low16(raw);
    }
    // Encoding afresh also brings a raw with a needlessly high exponent to its smallest one:
    // 0x1001 decodes to 2 and steps up to 0x0003.
    return SignedExpMantissaFromInteger(static_cast<std::int32_t>(NextSignedValueUp(value)));
}

std::int32_t SignedExpMantissaStepDown(std::int32_t raw, std::int32_t rawMin) {
    const std::int32_t value = SignedExpMantissaToInteger(raw);
    if (value <= SignedExpMantissaToInteger(rawMin)) {
        return Low16(raw);
    }
    return SignedExpMantissaFromInteger(static_cast<std::int32_t>(NextSignedValueDown(value)));
}

std::int32_t SignMagnitude14ToInteger(std::int32_t raw) {
    const std::uint32_t bits = Low16(raw);
    const auto magnitude = static_cast<std::int32_t>(bits & 0x3FFFu);
    return (bits & 0x4000u) != 0 ? -magnitude : magnitude;
}

// Magnitudes are reduced to 14 bits, so only -16383..16383 survives a round trip; -5 is stored as
// 0x4005.
std::int32_t SignMagnitude14FromInteger(std::int32_t value) {
    if (value < 0) {
        return static_cast<std::int32_t>((-std::int64_t{value} & 0x3FFF) | 0x4000);
    }
    return value & 0x3FFF;
}

}  // namespace vonnet::channels
