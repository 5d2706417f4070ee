// The scale conversion an LX-915 applies to a current, voltage or pulse channel, read from
// the formula text of its registration record and shown as "y=2x-1 [mV]".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid/SignificantNumber.h"

namespace vonnet {

struct ScaleFormula {
    SignificantNumber slope{1.0};
    SignificantNumber offset{0.0};
    std::string unit;
    std::int32_t mode = 0;  // the integer of the third line: kept, not shown
};

// Which channel the formula is read for: the voltage model gives its slope per mV, and the
// pulse model may carry a second formula after the first.
enum class ScaleChannel { Current, Voltage, PulseChannel1, PulseChannel2 };

// The lines of a formula text split at every line feed; an empty line counts, also the one
// after a final line feed, while an empty text has no lines at all.
std::vector<std::string> SplitFormulaLines(std::string_view text);

// An optional sign, digits, optionally "." and digits, optionally "e" or "E", an optional
// sign and digits, nothing else; a number with a fraction may not have a multi-digit integer
// part that starts with 0 ("01.5").
bool IsFormulaNumber(std::string_view text);

// The formula of one channel; none when the text asks for no conversion (fewer than four
// lines, the first two lines empty, or a third line that reads as 0). Slope and offset
// are taken when both lines are numbers (and fit a double), else they stay 1 and 0.
std::optional<ScaleFormula> ReadScaleFormula(std::string_view text, ScaleChannel channel);

// "y=" slope "x" offset " [" unit "]": a slope of exactly 1 and an offset of 0 are left out,
// a positive offset gets its "+".
std::string FormatScaleFormula(const ScaleFormula& formula);

// The row value: the formula, or "変換しない" (string 2165) when there is none.
std::string ScaleFormulaText(std::string_view text, ScaleChannel channel);

}  // namespace vonnet
