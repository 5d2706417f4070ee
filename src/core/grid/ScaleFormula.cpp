/*
 * Converts the formula text of a channel into slope, offset, unit and mode, and writes these as
 * one line for the settings grid. ScaleFormulaText runs the whole path: ReadScaleFormula picks the
 * four lines of the channel, ReadNumber converts the first two, and FormatScaleFormula builds the
 * text. IsFormulaNumber checks the syntax before std::from_chars runs, because from_chars alone
 * would also take "inf" or stop quietly at trailing characters. A missing formula travels as an
 * empty optional up to ScaleFormulaText, which replaces it with a fixed string.
 */
#include "core/grid/ScaleFormula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/DecimalText.h"

namespace vonnet {

namespace {

// In order: slope, offset, mode, unit.
constexpr std::size_t kLinesPerFormula = 4;
// A pulse unit's second channel follows the first formula's four lines.
constexpr std::size_t kLinesForTwoFormulas = 8;
// The voltage model measures in V and gives the slope per mV.
constexpr double kVoltageSlopeFactor = 1000.0;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from `at`; returns how many.
std::size_t SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at - start;
}

// The power of ten of the first non-zero digit of a number of the formula syntax, held
// within +-kMagnitudeBound so that an exponent of any length cannot overflow. Only its sign
// is used: a number out of the double's range underflows when it is below 1.
constexpr std::int64_t kMagnitudeBound = 1'000'000;

// The text must already have passed IsFormulaNumber: front() is called on the text and on the
// exponent without a check for empty.
std::int64_t DecimalMagnitude(std::string_view text) {
    std::size_t at = (text.front() == '+' || text.front() == '-') ? 1 : 0;
    const std::size_t mantissaEnd = text.find_first_of("eE", at);
    const std::string_view mantissa = text.substr(
        at, mantissaEnd == std::string_view::npos ? std::string_view::npos : mantissaEnd - at);
    const std::size_t point = mantissa.find('.');
    const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) {
        return 0;
    }
    // For "120" the first non-zero digit is at 0 of 3 integer digits, giving 2. For "0.0012" it is
    // at index 4 with 1 integer digit, giving -3; the point's own place makes up for the missing
    // -1.
    std::int64_t magnitude = first < integerDigits
                                 ? static_cast<std::int64_t>(integerDigits - first) - 1
                                 : -static_cast<std::int64_t>(first - integerDigits);
    if (mantissaEnd != std::string_view::npos) {
        std::string_view exponent = text.substr(mantissaEnd + 1);
        const bool negative = exponent.front() == '-';
        if (exponent.front() == '+' || exponent.front() == '-') {
            exponent.remove_prefix(1);
        }
        std::int64_t value = 0;
        for (const char digit : exponent) {
            // Capped after every digit, so the next multiplication by 10 stays far inside 64 bits.
            value = std::min<std::int64_t>(value * 10 + (digit - '0'), kMagnitudeBound);
        }
        magnitude += negative ? -value : value;
    }
    return std::clamp(magnitude, -kMagnitudeBound, kMagnitudeBound);
}

// A number of the formula syntax has a value even when it is too small for a double: it is
// then 0. One too large has none.
std::optional<double> ReadNumber(std::string_view text) {
    if (!IsFormulaNumber(text)) {
        return std::nullopt;
    }
    // std::from_chars accepts a leading minus but not a plus.
    const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars reports the same error for too large and too small and leaves value unchanged, so
    // the magnitude decides: "1e-400" becomes 0, "1e400" has no value.
    if (result.ec == std::errc::result_out_of_range && DecimalMagnitude(text) < 0) {
        return 0.0;
    }
    if (result.ec != std::errc{} || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::string> SplitFormulaLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            // After a final line feed start equals the text size; substr then gives an empty last
            // line and does not throw.
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, feed - start));
        start = feed + 1;
    }
}

bool IsFormulaNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t integerStart = at;
    const std::size_t integerDigits = SkipDigits(text, at);
    if (integerDigits == 0) {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (SkipDigits(text, at) == 0) {
            return false;
        }
        // Applies only when a fraction follows: "01" and "0.5" pass, "00.5" does not.
        if (integerDigits >= 2 && text[integerStart] == '0') {
            return false;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (SkipDigits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size();
}

std::optional<ScaleFormula> ReadScaleFormula(std::string_view text, ScaleChannel channel) {
    std::vector<std::string> lines = SplitFormulaLines(text);
    if (channel == ScaleChannel::PulseChannel2 && lines.size() >= kLinesForTwoFormulas) {
        lines.erase(lines.begin(), lines.begin() + kLinesPerFormula);
    }
    // One empty line of the two is not enough to mean no conversion; that case falls through to
    // the default slope and offset below.
    if (lines.size() < kLinesPerFormula || (lines[0].empty() && lines[1].empty())) {
        return std::nullopt;
    }
    const auto mode =
        static_cast<std::int32_t>(ParseLeadingDecimal(lines[2], INT32_MIN, INT32_MAX));
    if (mode == 0) {
        return std::nullopt;
    }

    double slope = 1.0;
    double offset = 0.0;
    const std::optional<double> slopeValue = ReadNumber(lines[0]);
    const std::optional<double> offsetValue = ReadNumber(lines[1]);
    // Both or neither: "2" with an unreadable offset gives slope 1 and offset 0, not slope 2.
    if (slopeValue && offsetValue) {
        slope = *slopeValue;
        offset = *offsetValue;
    }
    if (channel == ScaleChannel::Voltage) {
        // Scaled before Set cuts the value to its significant digits: 0.0025 per mV becomes 2.5
        // per V.
        slope *= kVoltageSlopeFactor;
    }
    ScaleFormula formula;
    formula.slope.Set(slope);
    formula.offset.Set(offset);
    formula.unit = lines[3];
    formula.mode = mode;
    return formula;
}

std::string FormatScaleFormula(const ScaleFormula& formula) {
    std::string text = "y=";
    // Compares the cut text, not the value read: with five digits a slope of 1.00001 is already
    // "1" and is left out too.
    if (formula.slope.fixed() != "1") {
        text += formula.slope.fixed();
    }
    text += "x";
    if (formula.offset.fixed() != "0") {
        // A negative offset brings its own minus sign in the fixed text.
        if (formula.offset.value() >= 0.0) {
            text += "+";
        }
        text += formula.offset.fixed();
    }
    text += " [" + formula.unit + "]";
    return text;
}

std::string ScaleFormulaText(std::string_view text, ScaleChannel channel) {
    const std::optional<ScaleFormula> formula = ReadScaleFormula(text, channel);
    return formula ? FormatScaleFormula(*formula) : LoadResString(ids::kNotConverted);
}

}  // namespace vonnet
