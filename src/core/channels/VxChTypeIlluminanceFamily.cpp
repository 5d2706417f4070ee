/*
 * Handles 16-bit raws of light and UV measurements, whose top 4 bits are an exponent and low 12
 * bits a mantissa. The illuminance type supplies decoding, encoding and stepping; the other three
 * inherit these and override the upper limit, the real scale and the text. Both cumulative types
 * also turn off the missing code. Formatting runs through one helper, which asks the type itself
 * whether the raw is missing and then passes its integer to the digit rules of the chosen column.
 */
#include "core/channels/VxChTypeIlluminanceFamily.h"

#include "core/channels/ChannelEncodings.h"
#include "core/channels/ChannelText.h"
#include "core/channels/DigitRules.h"

namespace vonnet {

using namespace channels;

namespace {

constexpr std::uint16_t kMissing = 0xEEEE;

// The calls on type are virtual, so the cumulative types, whose IsInvalid is false, get 0xEEEE
// formatted as a number while the instant types get the missing text.
std::string DigitRuleText(const VxChTypeBase& type, DigitColumn column, std::int32_t raw,
                          bool withUnit) {
    return type.IsInvalid(raw) ? std::string(kMissingValueText)
                               : FormatByDigitRules(column, type.ToInteger(raw), withUnit);
}

}  // namespace

bool VxChTypeILLUMINANCE::IsInvalid(std::int32_t raw) const {
    return Low16(raw) == kMissing;
}

Bytes VxChTypeILLUMINANCE::InvalidBytes() const {
    return CodeBytes(kMissing);
}

int VxChTypeILLUMINANCE::RawSize() const {
    return 2;
}

// 0xDA4D: 2637 << 13 = 216023.04 lx.
std::int32_t VxChTypeILLUMINANCE::RawMax() const {
    return 55885;
}

std::int32_t VxChTypeILLUMINANCE::RawMin() const {
    return 0;
}

// RawMax is a virtual call, so each derived type stops at its own limit without overriding the
// step.
std::int32_t VxChTypeILLUMINANCE::StepUp(std::int32_t raw) const {
    return ExpMantissaStepUp(raw, RawMax());
}

std::int32_t VxChTypeILLUMINANCE::StepDown(std::int32_t raw) const {
    return ExpMantissaStepDown(raw, RawMin());
}

// The mantissa is shifted left by the exponent: 0x99E7 has exponent 9 and mantissa 0x9E7 = 2535,
// which gives 2535 * 512 = 1297920.
std::int32_t VxChTypeILLUMINANCE::ToInteger(std::int32_t raw) const {
    return ExpMantissaToInteger(raw);
}

std::int32_t VxChTypeILLUMINANCE::FromInteger(std::int32_t value) const {
    return ExpMantissaFromInteger(value);
}

double VxChTypeILLUMINANCE::ToReal(std::int32_t raw) const {
    return ToInteger(raw) / 100.0;
}

std::int32_t VxChTypeILLUMINANCE::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 100.0));
}

void VxChTypeILLUMINANCE::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = DigitRuleText(*this, DigitColumn::Illuminance, raw, withUnit);
}

// 0x99E7: 2535 << 9 µW/cm2.
std::int32_t VxChTypeUV_INTENSITY::RawMax() const {
    return 39399;
}

// From µW to mW per cm2, so the largest value, 1297920, becomes 1297.92. FromReal must keep the
// same factor.
double VxChTypeUV_INTENSITY::ToReal(std::int32_t raw) const {
    return ToInteger(raw) / 1000.0;
}

std::int32_t VxChTypeUV_INTENSITY::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 1000.0));
}

void VxChTypeUV_INTENSITY::Format(std::int32_t raw, bool withUnit, std::string& text) const {
    text = DigitRuleText(*this, DigitColumn::UvIntensity, raw, withUnit);
}

// This range passes over 0xEEEE, which here is the ordinary value 3822 << 14 = 62619648 lxh; the
// inherited test would report it as missing.
bool VxChTypeILLUMINANCE_CUMULATIVE::IsInvalid(std::int32_t /*raw*/) const {
    return false;
}

Bytes VxChTypeILLUMINANCE_CUMULATIVE::InvalidBytes() const {
    return {};
}

// 0xFABE: 2750 << 15 lxh.
std::int32_t VxChTypeILLUMINANCE_CUMULATIVE::RawMax() const {
    return 64190;
}

double VxChTypeILLUMINANCE_CUMULATIVE::ToReal(std::int32_t raw) const {
    return ToInteger(raw);
}

std::int32_t VxChTypeILLUMINANCE_CUMULATIVE::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 1.0));
}

void VxChTypeILLUMINANCE_CUMULATIVE::Format(std::int32_t raw, bool withUnit,
                                            std::string& text) const {
    text = DigitRuleText(*this, DigitColumn::IlluminanceCumulative, raw, withUnit);
}

bool VxChTypeUV_INTENSITY_CUMULATIVE::IsInvalid(std::int32_t /*raw*/) const {
    return false;
}

Bytes VxChTypeUV_INTENSITY_CUMULATIVE::InvalidBytes() const {
    return {};
}

// 0xEEED, just below the code the instant types use for a missing value.
std::int32_t VxChTypeUV_INTENSITY_CUMULATIVE::RawMax() const {
    // The limit decodes to 3821 << 14 = 62603264 µW/cm2h, which ToReal turns into 62.603264
    // W/cm2h.
    return 61165;
}

double VxChTypeUV_INTENSITY_CUMULATIVE::ToReal(std::int32_t raw) const {
    return ToInteger(raw) / 1e6;
}

std::int32_t VxChTypeUV_INTENSITY_CUMULATIVE::FromReal(double value) const {
    return FromInteger(FloorScaled(value, 1e6));
}

void VxChTypeUV_INTENSITY_CUMULATIVE::Format(std::int32_t raw, bool withUnit,
                                             std::string& text) const {
    text = DigitRuleText(*this, DigitColumn::UvIntensityCumulative, raw, withUnit);
}

}  // namespace vonnet
