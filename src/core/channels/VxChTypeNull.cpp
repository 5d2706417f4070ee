/*
 * Passes 16-bit raws through as plain numbers, with no missing code, no unit and no stop at the
 * limits when stepping.
 */
#include "core/channels/VxChTypeNull.h"

#include "core/channels/ChannelEncodings.h"

namespace vonnet {

using namespace channels;

bool VxChTypeNull::IsInvalid(std::int32_t /*raw*/) const {
    return false;
}

Bytes VxChTypeNull::InvalidBytes() const {
    return {};
}

int VxChTypeNull::RawSize() const {
    return 0;
}

std::int32_t VxChTypeNull::RawMax() const {
    return 0xFFFF;
}

std::int32_t VxChTypeNull::RawMin() const {
    return 0;
}

std::int32_t VxChTypeNull::StepUp(std::int32_t raw) const {
    // Widening first keeps the sum from overflowing 32 bits; AsRaw then cuts it to 16, so 0xFFFF
    // steps up to 0 and 0 steps down to 0xFFFF.
    return AsRaw(std::int64_t{raw} + 1);
}

std::int32_t VxChTypeNull::StepDown(std::int32_t raw) const {
    return AsRaw(std::int64_t{raw} - 1);
}

std::int32_t VxChTypeNull::ToInteger(std::int32_t raw) const {
    return PlainToInteger(raw);
}

std::int32_t VxChTypeNull::FromInteger(std::int32_t value) const {
    return PlainFromInteger(value);
}

double VxChTypeNull::ToReal(std::int32_t raw) const {
    return ToInteger(raw);
}

std::int32_t VxChTypeNull::FromReal(double value) const {
    // Truncation goes towards zero, unlike a floor: -1.5 becomes -1 and is stored as 0xFFFF.
    return AsRaw(Truncated(value));
}

void VxChTypeNull::Format(std::int32_t raw, bool /*withUnit*/, std::string& text) const {
    text = std::to_string(PlainToInteger(raw));
}

}  // namespace vonnet
