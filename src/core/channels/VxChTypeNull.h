// The channel value type of channels whose type code is not known: the raw as a plain
// number, never missing, without a unit.
#pragma once

#include "core/channels/VxChTypeBase.h"

namespace vonnet {

class VxChTypeNull : public VxChTypeBase {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    int RawSize() const override;
    std::int32_t RawMax() const override;
    std::int32_t RawMin() const override;
    // One raw up or down, wrapping round within the 16 bits.
    std::int32_t StepUp(std::int32_t raw) const override;
    std::int32_t StepDown(std::int32_t raw) const override;
    std::int32_t ToInteger(std::int32_t raw) const override;
    std::int32_t FromInteger(std::int32_t value) const override;
    double ToReal(std::int32_t raw) const override;
    // (int) value, truncated, as unsigned 16-bit.
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

}  // namespace vonnet
