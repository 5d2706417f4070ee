#include "core/grid/SignificantNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace vonnet {

namespace {

constexpr int kMaxDigits = 17;

// Long enough for any double in fixed notation with the decimals asked for below: at most
// 309 integer digits, or "0." and 17 + 324 decimals.
using Buffer = std::array<char, 400>;

std::string ToChars(double value, std::chars_format format, int precision) {
    Buffer buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    if (result.ec != std::errc{}) {
        return {};
    }
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

SignificantNumber::SignificantNumber(double value, int digits, bool stripZeros)
    : digits_(std::clamp(digits, 1, kMaxDigits)), stripZeros_(stripZeros) {
    Set(value);
}

void SignificantNumber::Set(double value) {
    if (!std::isfinite(value)) {
        value_ = value;
        scientific_ = ToChars(value, std::chars_format::general, 6);
        fixed_ = scientific_;
        return;
    }
    // -0 would show as "-0" and then count as an offset below zero.
    if (value == 0.0) {
        value = 0.0;
    }
    const bool negative = value < 0.0;

    // One digit more than asked for, then the last one dropped: the value keeps its
    // significant digits and the next digit is cut off.
    const std::string printed = ToChars(std::fabs(value), std::chars_format::scientific, digits_);
    const std::size_t e = printed.find('e');
    std::string mantissa = printed.substr(0, e);
    const std::string_view exponentText = std::string_view(printed).substr(e + 1);
    mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') {
        mantissa.pop_back();
    }
    int exponent = 0;
    const char* exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);

    std::string exponentDigits = std::to_string(std::abs(exponent));
    exponentDigits.insert(0, exponentDigits.size() < 3 ? 3 - exponentDigits.size() : 0, '0');
    scientific_ = std::string(negative ? "-" : "+") + mantissa + "e" + (exponent < 0 ? "-" : "+") +
                  exponentDigits;

    const std::string unsignedForm = mantissa + "e" + std::to_string(exponent);
    double magnitude = 0.0;
    std::from_chars(unsignedForm.data(), unsignedForm.data() + unsignedForm.size(), magnitude);
    value_ = negative ? -magnitude : magnitude;

    const int decimals = digits_ - (exponent + 1);
    if (decimals > 0) {
        fixed_ = ToChars(value_, std::chars_format::fixed, decimals);
        if (stripZeros_) {
            while (!fixed_.empty() && fixed_.back() == '0') {
                fixed_.pop_back();
            }
            if (!fixed_.empty() && fixed_.back() == '.') {
                fixed_.pop_back();
            }
        }
    } else {
        fixed_ = ToChars(value_, std::chars_format::fixed, 0);
    }
}

}  // namespace vonnet
