// How the wide-ranging channel quantities (illuminance, UV intensity, their cumulative
// sums, voltage and current) are cut to a few significant digits with a unit prefix.
#pragma once

#include <cstdint>
#include <string>

namespace vonnet::channels {

enum class DigitColumn {
    Illuminance,            // 0.01 lx
    UvIntensity,            // 1 µW/cm2
    IlluminanceCumulative,  // 1 lxh
    UvIntensityCumulative,  // 1 µW/cm2h
    Voltage100MicroV,       // 0.1 mV
    Current10MicroA,        // 0.01 mA
};

struct DigitText {
    std::string number;  // with its "-" when negative
    std::string unit;    // prefix and unit, e.g. "klx"; empty when the rule leaves none
};

// Chooses the rule by the number of decimal digits of |value|.
DigitText ApplyDigitRules(DigitColumn column, std::int32_t value);

// The number, then " " and the unit when asked (no blank when the rule leaves no unit).
std::string FormatByDigitRules(DigitColumn column, std::int32_t value, bool withUnit);

}  // namespace vonnet::channels
