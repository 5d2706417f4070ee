// Channel value types of plain counts and the LW62 inputs (16-bit raws), and of 32-bit
// cumulative pulse counts.
#pragma once

#include <cstdint>

#include "core/channels/VxChTypeBase.h"

namespace vonnet {

// A plain unsigned 16-bit number, never missing, without a unit.
class VxChTypePrimitiveUINT16 : public VxChTypeBase {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    int RawSize() const override;
    std::int32_t RawMax() const override;
    std::int32_t RawMin() const override;
    std::int32_t StepUp(std::int32_t raw) const override;
    std::int32_t StepDown(std::int32_t raw) const override;
    std::int32_t ToInteger(std::int32_t raw) const override;
    std::int32_t FromInteger(std::int32_t value) const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Pulse count of the LX915 family; 0xF002 for a missing value.
class VxChTypePULSE_LX915 : public VxChTypePrimitiveUINT16 {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    std::int32_t RawMax() const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Pulse count of the LW62 in 14 bits; bit 15 marks a missing value.
class VxChTypePULSE_LW62 : public VxChTypePrimitiveUINT16 {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    std::int32_t RawMax() const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Voltage of the LW62 in mV as sign and 14-bit magnitude; bit 15 marks a missing value.
class VxChTypeVOLTAGE_LW62 : public VxChTypePrimitiveUINT16 {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    std::int32_t RawMax() const override;
    std::int32_t RawMin() const override;
    // Sign and magnitude put the smallest value (0x7FFF) above the largest (0x3FFF) in raw
    // order, so the ends are found by value; for every valid raw that is the same as
    // meeting RawMax or RawMin.
    std::int32_t StepUp(std::int32_t raw) const override;
    std::int32_t StepDown(std::int32_t raw) const override;
    std::int32_t ToInteger(std::int32_t raw) const override;
    std::int32_t FromInteger(std::int32_t value) const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// A 32-bit count. Its values do not fit the 16-bit operations, which therefore refuse
// with std::runtime_error "使用禁止"; only IsUsable and RawSize (4) answer. The 32-bit
// operations follow as slots 13 to 20.
class VxChTypePrimitiveUINT32 : public VxChTypeBase {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    int RawSize() const override;
    std::int32_t RawMax() const override;
    std::int32_t RawMin() const override;
    std::int32_t StepUp(std::int32_t raw) const override;
    std::int32_t StepDown(std::int32_t raw) const override;
    std::int32_t ToInteger(std::int32_t raw) const override;
    std::int32_t FromInteger(std::int32_t value) const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;

    virtual std::uint32_t RawMax32() const;
    virtual std::uint32_t RawMin32() const;
    // +1 below the maximum, -1 above the minimum.
    virtual std::uint32_t StepUp32(std::uint32_t raw) const;
    virtual std::uint32_t StepDown32(std::uint32_t raw) const;
    virtual std::uint32_t ToInteger32(std::uint32_t raw) const;
    virtual std::uint32_t FromInteger32(std::uint32_t value) const;
    virtual double ToReal32(std::uint32_t raw) const;
    // floor(value + 0.1), held in 0..RawMax32 (NaN gives 0).
    virtual std::uint32_t FromReal32(double value) const;
};

// Cumulative pulse count of the LX915 family, in 32 bits.
class VxChTypePULSE_LX915_CUMULATIVE : public VxChTypePrimitiveUINT32 {};

}  // namespace vonnet
