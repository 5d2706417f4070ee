// Channel value types in the signed exponent/mantissa encoding: voltage, current and CO2
// concentration, whose values span several decades either side of zero.
#pragma once

#include "core/channels/VxChTypeBase.h"

namespace vonnet {

// A signed exponent/mantissa number in plain units, never missing, without a unit.
class VxChTypeFloatingPointNumberType0 : public VxChTypeBase {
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

// Voltage in 0.1 mV; 0xF001, 0xF002 and 0xF00F mark a missing value.
class VxChTypeVOLTAGE_100_MICRO_V : public VxChTypeFloatingPointNumberType0 {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Current in 0.01 mA; missing values as for the voltage.
class VxChTypeCURRENT_10_MICRO_A : public VxChTypeFloatingPointNumberType0 {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// CO2 concentration in ppm; every raw from 0xF000 to 0xF00F marks a missing value.
class VxChTypeCO2 : public VxChTypeFloatingPointNumberType0 {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

}  // namespace vonnet
