/*
 * Handles plain counts, a sign-and-magnitude voltage and 32-bit counts. The 16-bit count type
 * supplies conversion and stepping, and the pulse types derived from it change the limit, the
 * missing code and the text. The LW62 voltage replaces the encoding as well. The 32-bit type
 * stands apart: apart from RawSize, its overrides of the 16-bit operations throw, so callers must
 * go to the methods ending in 32. Those form a parallel set that clamps at the ends of the range
 * instead of wrapping.
 */
#include "core/channels/VxChTypePrimitiveFamily.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/channels/ChannelEncodings.h"
#include "core/channels/ChannelText.h"

namespace vonnet {

using namespace channels;

namespace {

constexpr std::uint16_t kMissingLX915 = 0xF002;
// Any raw with bit 15 set is missing; this is the one written for it.
constexpr std::uint16_t kMissingLW62 = 0xEEEE;

// Looks at bit 15 alone, which leaves the other 15 bits of a missing raw without meaning. The code
// written for a missing value, 0xEEEE, has that bit set and so passes this test.
bool HasMissingFlag(std::int32_t raw) {
    return (Low16(raw) & 0x8000u) != 0;
}

// Being marked noreturn lets the methods that return a value end with this call and no return
// statement.
[[noreturn]] void RefuseSixteenBits() {
    throw std::runtime_error("使用禁止");
}

}  // namespace

bool VxChTypePrimitiveUINT16::IsInvalid(std::int32_t /*raw*/) const {
    return false;
}

Bytes VxChTypePrimitiveUINT16::InvalidBytes() const {
    return {};
}

int VxChTypePrimitiveUINT16::RawSize() const {
    return 2;
}

std::int32_t VxChTypePrimitiveUINT16::RawMax() const {
    return 0xFFFF;
}

std::int32_t VxChTypePrimitiveUINT16::RawMin() const {
    return 0;
}

// The limit comes from the virtual RawMax, so the pulse types stop at 0xEFFF or 0x3FFF with this
// same step.
std::int32_t VxChTypePrimitiveUINT16::StepUp(std::int32_t raw) const {
    return PlainStepUp(raw, RawMax());
}

std::int32_t VxChTypePrimitiveUINT16::StepDown(std::int32_t raw) const {
    return PlainStepDown(raw, RawMin());
}

std::int32_t VxChTypePrimitiveUINT16::ToInteger(std::int32_t raw) const {
    return PlainToInteger(raw);
}

std::int32_t VxChTypePrimitiveUINT16::FromInteger(std::int32_t value) const {
    return PlainFromInteger(value);
}

double VxChTypePrimitiveUINT16::ToReal(std::int32_t raw) const {
    return ToInteger(raw);
}

std::int32_t VxChTypePrimitiveUINT16::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 1.0));
}

void VxChTypePrimitiveUINT16::Format(std::int32_t raw, bool /*withUnit*/, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText) : std::to_string(ToInteger(raw));
}

bool VxChTypePULSE_LX915::IsInvalid(std::int32_t raw) const {
    return Low16(raw) == kMissingLX915;
}

Bytes VxChTypePULSE_LX915::InvalidBytes() const {
    return CodeBytes(kMissingLX915);
}

std::int32_t VxChTypePULSE_LX915::RawMax() const {
    // Stops stepping below the missing code 0xF002, so counting up does not run into it.
    return 0xEFFF;
}

void VxChTypePULSE_LX915::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(std::to_string(ToInteger(raw)), withUnit, " pulse");
}

bool VxChTypePULSE_LW62::IsInvalid(std::int32_t raw) const {
    return HasMissingFlag(raw);
}

Bytes VxChTypePULSE_LW62::InvalidBytes() const {
    return CodeBytes(kMissingLW62);
}

std::int32_t VxChTypePULSE_LW62::RawMax() const {
    return 0x3FFF;
}

void VxChTypePULSE_LW62::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(std::to_string(ToInteger(raw)), withUnit, " pulse");
}

bool VxChTypeVOLTAGE_LW62::IsInvalid(std::int32_t raw) const {
    return HasMissingFlag(raw);
}

Bytes VxChTypeVOLTAGE_LW62::InvalidBytes() const {
    return CodeBytes(kMissingLW62);
}

// +16383 mV.
std::int32_t VxChTypeVOLTAGE_LW62::RawMax() const {
    return 0x3FFF;
}

// -16383 mV.
std::int32_t VxChTypeVOLTAGE_LW62::RawMin() const {
    return 0x7FFF;
}

// Steps the decoded value and encodes it again, because adding 1 to the raw would move negative
// values the wrong way: 0x4005 is -5, and one step up is -4, raw 0x4004. At the upper end the raw
// is returned as it is, cut to 16 bits.
std::int32_t VxChTypeVOLTAGE_LW62::StepUp(std::int32_t raw) const {
    const std::int32_t value = ToInteger(raw);
    return value >= ToInteger(RawMax()) ? Low16(raw) : FromInteger(value + 1);
}

// Going down from 0 gives -1, which is raw 0x4001, so the raw jumps across the sign bit where the
// value moves by one.
std::int32_t VxChTypeVOLTAGE_LW62::StepDown(std::int32_t raw) const {
    const std::int32_t value = ToInteger(raw);
    return value <= ToInteger(RawMin()) ? Low16(raw) : FromInteger(value - 1);
}

// Bit 14 is the sign and the low 14 bits are the magnitude, so 0x3FFF is 16383 and 0x7FFF is
// -16383. Bit 15 is no part of the number, and callers must test IsInvalid first.
std::int32_t VxChTypeVOLTAGE_LW62::ToInteger(std::int32_t raw) const {
    return SignMagnitude14ToInteger(raw);
}

std::int32_t VxChTypeVOLTAGE_LW62::FromInteger(std::int32_t value) const {
    return SignMagnitude14FromInteger(value);
}

// Gives volts, while ToInteger and the text stay in mV: 2500 becomes 2.5.
double VxChTypeVOLTAGE_LW62::ToReal(std::int32_t raw) const {
    return ToInteger(raw) / 1000.0;
}

std::int32_t VxChTypeVOLTAGE_LW62::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 1000.0));
}

void VxChTypeVOLTAGE_LW62::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(std::to_string(ToInteger(raw)), withUnit, " mV");
}

bool VxChTypePrimitiveUINT32::IsInvalid(std::int32_t /*raw*/) const {
    RefuseSixteenBits();
}

Bytes VxChTypePrimitiveUINT32::InvalidBytes() const {
    RefuseSixteenBits();
}

// Answers instead of throwing, so a caller can learn the width here before it picks the 16-bit or
// the 32-bit operations.
int VxChTypePrimitiveUINT32::RawSize() const {
    return 4;
}

std::int32_t VxChTypePrimitiveUINT32::RawMax() const {
    RefuseSixteenBits();
}

std::int32_t VxChTypePrimitiveUINT32::RawMin() const {
    RefuseSixteenBits();
}

std::int32_t VxChTypePrimitiveUINT32::StepUp(std::int32_t /*raw*/) const {
    RefuseSixteenBits();
}

std::int32_t VxChTypePrimitiveUINT32::StepDown(std::int32_t /*raw*/) const {
    RefuseSixteenBits();
}

std::int32_t VxChTypePrimitiveUINT32::ToInteger(std::int32_t /*raw*/) const {
    RefuseSixteenBits();
}

std::int32_t VxChTypePrimitiveUINT32::FromInteger(std::int32_t /*value*/) const {
    RefuseSixteenBits();
}

double VxChTypePrimitiveUINT32::ToReal(std::int32_t /*raw*/) const {
    RefuseSixteenBits();
}

std::int32_t VxChTypePrimitiveUINT32::FromReal(double /*value*/) const {
    RefuseSixteenBits();
}

void VxChTypePrimitiveUINT32::Format(std::int32_t /*raw*/, bool /*withUnit*/,
                                     std::string& /*text*/) const {
    RefuseSixteenBits();
}

std::uint32_t VxChTypePrimitiveUINT32::RawMax32() const {
    return std::numeric_limits<std::uint32_t>::max();
}

std::uint32_t VxChTypePrimitiveUINT32::RawMin32() const {
    return 0;
}

// The test stops at the maximum; without it the unsigned sum would wrap from 4294967295 to 0.
std::uint32_t VxChTypePrimitiveUINT32::StepUp32(std::uint32_t raw) const {
    return raw < RawMax32() ? raw + 1 : raw;
}

// Holds at 0, where the subtraction would otherwise wrap to 4294967295.
std::uint32_t VxChTypePrimitiveUINT32::StepDown32(std::uint32_t raw) const {
    return raw > RawMin32() ? raw - 1 : raw;
}

std::uint32_t VxChTypePrimitiveUINT32::ToInteger32(std::uint32_t raw) const {
    return raw;
}

std::uint32_t VxChTypePrimitiveUINT32::FromInteger32(std::uint32_t value) const {
    return value;
}

// A double holds every 32-bit integer exactly, so no count is rounded here.
double VxChTypePrimitiveUINT32::ToReal32(std::uint32_t raw) const {
    return ToInteger32(raw);
}

std::uint32_t VxChTypePrimitiveUINT32::FromReal32(double value) const {
    // The added 0.1 lifts a value that lies just under a whole count: 2.95 becomes 3.05 and gives
    // 3, while 2.85 becomes 2.95 and gives 2.
    const double count = std::floor(value + 0.1);
    // NaN needs its own test because it compares false with everything and would otherwise reach
    // the cast below. Negative values, including minus infinity, end here as 0.
    if (std::isnan(count) || count <= 0.0) {
        return RawMin32();
    }
    // Converting a double outside the target's range is undefined in C++, so large values and
    // infinity must be caught before the cast.
    if (count >= static_cast<double>(RawMax32())) {
        return RawMax32();
    }
    return FromInteger32(static_cast<std::uint32_t>(count));
}

}  // namespace vonnet
