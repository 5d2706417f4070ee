/*
 * Parses the formula text of a channel and prints it as an equation in x. ScaleFormulaText drives
 * the path: ReadScaleFormula splits the text into lines, of which four in a row hold slope,
 * offset, mode and unit, and FormatScaleFormula prints the result. A text without a conversion
 * gives a fixed string resource instead.
 */
#include "grid/ScaleFormula.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "app/StringTable.h"
#include "grid/DecimalText.h"

namespace vonnet {

namespace {

constexpr int kNotConverted = 2165;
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

std::optional<double> ReadNumber(std::string_view text) {
    // Checked first because from_chars alone would read the "2" of "2abc" and also accept "inf" or
    // "nan". The check guarantees a digit too, so front() has a character to read.
    if (!IsFormulaNumber(text)) {
        return std::nullopt;
    }
    // from_chars takes a leading minus but no plus.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A well-formed number can still be out of range for a double, as 1e999 is.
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
            // After a final line feed start equals text.size(), which substr accepts, giving the
            // empty last line.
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
        // "0.5" passes and "01.5" fails, while "01" without a fraction never gets here and passes.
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
    // With eight or more lines the first four are dropped, so the indexes below read the second
    // formula; with fewer, channel 2 reads the first one.
    if (channel == ScaleChannel::PulseChannel2 && lines.size() >= kLinesForTwoFormulas) {
        lines.erase(lines.begin(), lines.begin() + kLinesPerFormula);
    }
    // The count is tested first, so lines[0] to lines[3] exist from here on.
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
    // Both or neither: a slope of 2 beside an unreadable offset is dropped too.
    if (slopeValue && offsetValue) {
        slope = *slopeValue;
        offset = *offsetValue;
    }
    if (channel == ScaleChannel::Voltage) {
        // A slope of 2 per mV becomes 2000 per V.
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
    // Compared as printed text, so the slope is left out exactly when it would read "1".
    if (formula.slope.fixed() != "1") {
        text += formula.slope.fixed();
    }
    text += "x";
    if (formula.offset.fixed() != "0") {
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
    return formula ? FormatScaleFormula(*formula) : LoadResString(kNotConverted);
}

}  // namespace vonnet
