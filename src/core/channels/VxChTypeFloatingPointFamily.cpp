/*
 * Reads, writes, steps and formats 16-bit raws that hold a signed exponent/mantissa number. The
 * unitless base type does the encoding work and sets the limits; voltage, current and CO2 inherit
 * both and add their missing codes and text. Voltage and current also override the real
 * conversions, each with its own scale, while CO2 keeps the base scale of 1. In the formatting
 * methods the missing test runs before the raw is decoded, because the missing codes lie inside
 * the encoding's own number space.
 */
#include "core/channels/VxChTypeFloatingPointFamily.h"

#include <cstdlib>

#include "core/channels/ChannelEncodings.h"
#include "core/channels/ChannelText.h"
#include "core/channels/DigitRules.h"

namespace vonnet {

using namespace channels;

namespace {

// The voltage and current write this code for a missing value; 0xF001 and 0xF002 are
// read as missing too.
constexpr std::uint16_t kMissingElectrical = 0xF00F;
constexpr std::uint16_t kMissingCO2 = 0xF000;

// Compares the low 16 bits, so anything in the upper half of the argument is ignored. Voltage and
// current both rely on this one test, which must keep accepting the code that their InvalidBytes
// writes.
bool IsMissingElectrical(std::int32_t raw) {
    const std::uint16_t bits = Low16(raw);
    return bits == 0xF001 || bits == 0xF002 || bits == kMissingElectrical;
}

// The value is widened to 64 bits before its sign is dropped, because the magnitude of -2147483648
// does not fit in 32 bits.
std::string SignedDecimal(std::int32_t value) {
    return (value < 0 ? "-" : "") + std::to_string(std::llabs(std::int64_t{value}));
}

}  // namespace

bool VxChTypeFloatingPointNumberType0::IsInvalid(std::int32_t /*raw*/) const {
    return false;
}

// Empty because this type has no missing code, in step with IsInvalid; a derived type that adds a
// code must override both.
Bytes VxChTypeFloatingPointNumberType0::InvalidBytes() const {
    return {};
}

int VxChTypeFloatingPointNumberType0::RawSize() const {
    return 2;
}

// 4095 << 7.
std::int32_t VxChTypeFloatingPointNumberType0::RawMax() const {
    return 0x7FFF;
}

// -(4096 << 7).
std::int32_t VxChTypeFloatingPointNumberType0::RawMin() const {
    // As a plain number this raw is 61440, above RawMax at 32767, so raws must not be compared
    // directly to order their values. The limits decode to -524288 and 524160.
    return 0xF000;
}

std::int32_t VxChTypeFloatingPointNumberType0::StepUp(std::int32_t raw) const {
    return SignedExpMantissaStepUp(raw, RawMax());
}

std::int32_t VxChTypeFloatingPointNumberType0::StepDown(std::int32_t raw) const {
    return SignedExpMantissaStepDown(raw, RawMin());
}

std::int32_t VxChTypeFloatingPointNumberType0::ToInteger(std::int32_t raw) const {
    return SignedExpMantissaToInteger(raw);
}

std::int32_t VxChTypeFloatingPointNumberType0::FromInteger(std::int32_t value) const {
    return SignedExpMantissaFromInteger(value);
}

double VxChTypeFloatingPointNumberType0::ToReal(std::int32_t raw) const {
    return ToInteger(raw);
}

std::int32_t VxChTypeFloatingPointNumberType0::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 1.0));
}

void VxChTypeFloatingPointNumberType0::Format(std::int32_t raw, bool /*withUnit*/,
                                              std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText) : SignedDecimal(ToInteger(raw));
}

bool VxChTypeVOLTAGE_100_MICRO_V::IsInvalid(std::int32_t raw) const {
    return IsMissingElectrical(raw);
}

Bytes VxChTypeVOLTAGE_100_MICRO_V::InvalidBytes() const {
    return CodeBytes(kMissingElectrical);
}

// Counts of 0.1 mV become mV: 2505 gives 250.5. FromReal multiplies by the same 10, and the two
// factors must stay equal.
double VxChTypeVOLTAGE_100_MICRO_V::ToReal(std::int32_t raw) const {
    return ToInteger(raw) / 10.0;
}

std::int32_t VxChTypeVOLTAGE_100_MICRO_V::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 10.0));
}

// The digit rules receive the integer in steps of 0.1 mV, not the mV of ToReal.
void VxChTypeVOLTAGE_100_MICRO_V::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw)
               ? std::string(kMissingValueText)
               : FormatByDigitRules(DigitColumn::Voltage100MicroV, ToInteger(raw), withUnit);
}

bool VxChTypeCURRENT_10_MICRO_A::IsInvalid(std::int32_t raw) const {
    return IsMissingElectrical(raw);
}

Bytes VxChTypeCURRENT_10_MICRO_A::InvalidBytes() const {
    return CodeBytes(kMissingElectrical);
}

// Counts of 0.01 mA become mA: 2505 gives 25.05.
double VxChTypeCURRENT_10_MICRO_A::ToReal(std::int32_t raw) const {
    return ToInteger(raw) / 100.0;
}

std::int32_t VxChTypeCURRENT_10_MICRO_A::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 100.0));
}

void VxChTypeCURRENT_10_MICRO_A::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw)
               ? std::string(kMissingValueText)
               : FormatByDigitRules(DigitColumn::Current10MicroA, ToInteger(raw), withUnit);
}

// Sixteen codes read as missing, though InvalidBytes writes just the first of them, so a missing
// raw that is read and written again may change its bits.
bool VxChTypeCO2::IsInvalid(std::int32_t raw) const {
    const std::uint16_t bits = Low16(raw);
    return bits >= kMissingCO2 && bits <= 0xF00F;
}

Bytes VxChTypeCO2::InvalidBytes() const {
    return CodeBytes(kMissingCO2);
}

void VxChTypeCO2::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = IsInvalid(raw) ? std::string(kMissingValueText)
                          : WithUnit(SignedDecimal(ToInteger(raw)), withUnit, " ppm");
}

}  // namespace vonnet
