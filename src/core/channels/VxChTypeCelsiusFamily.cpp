/*
 * Converts 16-bit channel raws to and from temperature, humidity and pressure values, steps them
 * between limits and turns them into text. The Celsius type holds the common algorithm: its steps
 * and real conversions call the virtual integer conversions and limits, so a derived type changes
 * scale by overriding those. Fahrenheit replaces the integer conversions and the text, the
 * humidity types just the text, and pressure the whole encoding with its limits.
 */
#include "core/channels/VxChTypeCelsiusFamily.h"

#include <cmath>

#include "core/channels/ChannelEncodings.h"
#include "core/channels/ChannelText.h"

namespace vonnet {

using namespace channels;

namespace {

constexpr std::uint16_t kMissing = 0xEEEE;

}  // namespace

bool VxChTypeCELSIUS::IsInvalid(std::int32_t raw) const {
    return Low16(raw) == kMissing;
}

Bytes VxChTypeCELSIUS::InvalidBytes() const {
    return CodeBytes(kMissing);
}

int VxChTypeCELSIUS::RawSize() const {
    return 2;
}

// 1000.0 °C.
std::int32_t VxChTypeCELSIUS::RawMax() const {
    return 11000;
}

// -273.0 °C.
std::int32_t VxChTypeCELSIUS::RawMin() const {
    return 0xF93E;
}

// Both sides of the test use the virtual ToInteger, so Fahrenheit compares in °F while the step
// stays one raw, 0.1 °C. Adding to the signed value carries 0xFFFF (-1) on to 0.
std::int32_t VxChTypeCELSIUS::StepUp(std::int32_t raw) const {
    if (ToInteger(raw) >= ToInteger(RawMax())) {
        return Low16(raw);
    }
    return AsRaw(SignedLow16(raw) + 1);
}

std::int32_t VxChTypeCELSIUS::StepDown(std::int32_t raw) const {
    if (ToInteger(raw) <= ToInteger(RawMin())) {
        return Low16(raw);
    }
    return AsRaw(SignedLow16(raw) - 1);
}

std::int32_t VxChTypeCELSIUS::ToInteger(std::int32_t raw) const {
    return OffsetTenthsToInteger(raw);
}

std::int32_t VxChTypeCELSIUS::FromInteger(std::int32_t value) const {
    return OffsetTenthsFromInteger(value);
}

double VxChTypeCELSIUS::ToReal(std::int32_t raw) const {
    return ToInteger(raw) / 10.0;
}

std::int32_t VxChTypeCELSIUS::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 10.0));
}

void VxChTypeCELSIUS::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(SignedTenths(ToInteger(raw)), withUnit, " °C");
}

// Floor rounds downward below zero where the bare cast would round towards it: raw 999 is -1 tenth
// of °C, -1.8 floors to -2, and the result is 318, or 31.8 °F.
std::int32_t VxChTypeFAHRENHEIT::ToInteger(std::int32_t raw) const {
    const std::int32_t celsiusTenths = OffsetTenthsToInteger(raw);
    return static_cast<std::int32_t>(std::floor(celsiusTenths * 1.8)) + 320;
}

// Inverts ToInteger and rounds up, since some tenths of °F have no raw of their own: 769 gives
// 2245 / 9 = 249.4, hence 250 and raw 1250, which reads back as 770.
std::int32_t VxChTypeFAHRENHEIT::FromInteger(std::int32_t value) const {
    // In 64 bits and as a real quotient: 5 * value may leave the 32-bit range.
    const double celsiusTenths =
        std::ceil(static_cast<double>(std::int64_t{value} * 5 - 1600) / 9.0);
    return AsRaw(static_cast<std::int64_t>(celsiusTenths) + 1000);
}

void VxChTypeFAHRENHEIT::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(SignedTenths(ToInteger(raw)), withUnit, " °F");
}

void VxChTypeHUMIDITY::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(SignedWholeTenths(ToInteger(raw)), withUnit, " %");
}

void VxChTypeHUMIDITY_H::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(SignedTenths(ToInteger(raw)), withUnit, " %");
}

// 6116.5 hPa, just below the missing-value code.
std::int32_t VxChTypeATMOSPHERIC_PRESSURE::RawMax() const {
    return 61165;
}

// The inherited 0xF93E would be 63806 as an unsigned number, above RawMax.
std::int32_t VxChTypeATMOSPHERIC_PRESSURE::RawMin() const {
    return 0;
}

std::int32_t VxChTypeATMOSPHERIC_PRESSURE::StepUp(std::int32_t raw) const {
    return PlainStepUp(raw, RawMax());
}

std::int32_t VxChTypeATMOSPHERIC_PRESSURE::StepDown(std::int32_t raw) const {
    return PlainStepDown(raw, RawMin());
}

// No offset of 1000 here: raw 10132 is 1013.2 hPa. The inherited ToReal reaches this through the
// virtual call and keeps its divisor of 10.
std::int32_t VxChTypeATMOSPHERIC_PRESSURE::ToInteger(std::int32_t raw) const {
    return PlainToInteger(raw);
}

std::int32_t VxChTypeATMOSPHERIC_PRESSURE::FromInteger(std::int32_t value) const {
    return PlainFromInteger(value);
}

void VxChTypeATMOSPHERIC_PRESSURE::Format(std::int32_t raw, bool withUnit,
                                          std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(SignedTenths(ToInteger(raw)), withUnit, " hPa");
}

}  // namespace vonnet
