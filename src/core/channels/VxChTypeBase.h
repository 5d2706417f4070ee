// The operations every channel value type offers: checking, converting and showing the raw
// values of one kind of measurement channel. Types are stateless; the registry shares them.
#pragma once

#include <cstdint>
#include <string>

#include "core/text/Bytes.h"

namespace vonnet {

// Raw values travel as 32-bit integers of which only the low 16 bits count; every raw a
// type hands back lies in 0..0xFFFF. The operations are declared in their fixed slot order,
// 0 to 12, and the destructor follows them so as not to displace any of them.
class VxChTypeBase {
  public:
    VxChTypeBase() = default;
    VxChTypeBase(const VxChTypeBase&) = delete;
    VxChTypeBase& operator=(const VxChTypeBase&) = delete;

    virtual bool IsUsable() const;
    // The raw is the type's code for a missing value.
    virtual bool IsInvalid(std::int32_t raw) const = 0;
    // The missing-value code as 2 bytes, low byte first; empty when the type has none.
    virtual Bytes InvalidBytes() const = 0;
    // Bytes per raw value.
    virtual int RawSize() const = 0;
    virtual std::int32_t RawMax() const = 0;
    virtual std::int32_t RawMin() const = 0;
    // Next larger (smaller) representable value; unchanged at RawMax (RawMin).
    virtual std::int32_t StepUp(std::int32_t raw) const = 0;
    virtual std::int32_t StepDown(std::int32_t raw) const = 0;
    // Signed value in the type's integer unit (tenths of a degree, pulses, ...).
    virtual std::int32_t ToInteger(std::int32_t raw) const = 0;
    virtual std::int32_t FromInteger(std::int32_t value) const = 0;
    // Value in display units.
    virtual double ToReal(std::int32_t raw) const = 0;
    virtual std::int32_t FromReal(double value) const = 0;
    // Display text, with the unit when asked; "----" for a missing value.
    virtual void Format(std::int32_t raw, bool withUnit, std::string& text) const = 0;

    virtual ~VxChTypeBase();
};

}  // namespace vonnet
