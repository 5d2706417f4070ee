// Channel value types of temperature, humidity and atmospheric pressure: values in tenths
// of their unit, 0xEEEE for a missing value.
#pragma once

#include "core/channels/VxChTypeBase.h"

namespace vonnet {

// °C in offset tenths: integer = signed 16-bit raw - 1000.
class VxChTypeCELSIUS : public VxChTypeBase {
  public:
    bool IsInvalid(std::int32_t raw) const override;
    Bytes InvalidBytes() const override;
    int RawSize() const override;
    std::int32_t RawMax() const override;
    std::int32_t RawMin() const override;
    // One raw up or down; the ends are found by integer value, since the raws are signed.
    std::int32_t StepUp(std::int32_t raw) const override;
    std::int32_t StepDown(std::int32_t raw) const override;
    std::int32_t ToInteger(std::int32_t raw) const override;
    std::int32_t FromInteger(std::int32_t value) const override;
    double ToReal(std::int32_t raw) const override;
    std::int32_t FromReal(double value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// The same raws as °C, shown in tenths of °F.
class VxChTypeFAHRENHEIT : public VxChTypeCELSIUS {
  public:
    // floor((°C tenths) * 1.8) + 320.
    std::int32_t ToInteger(std::int32_t raw) const override;
    // The smallest raw that reaches the given tenths of °F.
    std::int32_t FromInteger(std::int32_t value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Relative humidity in offset tenths of a percent, shown as whole percent.
class VxChTypeHUMIDITY : public VxChTypeCELSIUS {
  public:
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Relative humidity shown with its tenths.
class VxChTypeHUMIDITY_H : public VxChTypeHUMIDITY {
  public:
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

// Atmospheric pressure in tenths of a hPa, stored as plain unsigned raws.
class VxChTypeATMOSPHERIC_PRESSURE : public VxChTypeCELSIUS {
  public:
    std::int32_t RawMax() const override;
    std::int32_t RawMin() const override;
    std::int32_t StepUp(std::int32_t raw) const override;
    std::int32_t StepDown(std::int32_t raw) const override;
    std::int32_t ToInteger(std::int32_t raw) const override;
    std::int32_t FromInteger(std::int32_t value) const override;
    void Format(std::int32_t raw, bool withUnit, std::string& text) const override;
};

}  // namespace vonnet
