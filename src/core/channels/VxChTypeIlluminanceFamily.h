// Channel value types of illuminance and UV intensity, instant and cumulative: values in
// the unsigned exponent/mantissa encoding, shown with a few digits and a unit prefix.
#pragma once

#include "core/channels/VxChTypeBase.h"

namespace vonnet {

// Illuminance in 0.01 lx; 0xEEEE for a missing value.
class VxChTypeILLUMINANCE : public VxChTypeBase {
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

// UV intensity in µW/cm2, real value in mW/cm2.
class VxChTypeUV_INTENSITY : public VxChTypeILLUMINANCE {
  public:
    std::int32_t RawMax() const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Cumulative illuminance in lxh; every raw is a value.
class VxChTypeILLUMINANCE_CUMULATIVE : public VxChTypeILLUMINANCE {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    std::int32_t RawMax() const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Cumulative UV intensity in µW/cm2h, real value in W/cm2h; every raw is a value.
class VxChTypeUV_INTENSITY_CUMULATIVE : public VxChTypeILLUMINANCE {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    std::int32_t RawMax() const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

}  // namespace vonnet
