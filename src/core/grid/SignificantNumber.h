// A real number cut to a number of significant digits, with the two texts the settings
// grid shows it by: the scientific form and the fixed form.
#pragma once

#include <string>

namespace vonnet {

class SignificantNumber {
  public:
    static constexpr int kDefaultDigits = 5;

    // digits is held in 1..17, the digits a double can carry.
    explicit SignificantNumber(double value = 0.0, int digits = kDefaultDigits,
                               bool stripZeros = true);

    // Takes a new value: it is cut (not rounded) to the significant digits, and both texts
    // are made again. A value that is not finite keeps it and is written "inf", "-inf" or
    // "nan" in both forms.
    void Set(double value);

    double value() const noexcept { return value_; }
    int digits() const noexcept { return digits_; }
    bool stripZeros() const noexcept { return stripZeros_; }
    // "+1.2345e+000": sign, the significant digits, and an exponent of at least 3 digits.
    const std::string& scientific() const noexcept { return scientific_; }
    // "1.2345": as many decimals as the significant digits need, trailing zeros and a
    // trailing point removed when stripZeros is set; "1000" for 1000.
    const std::string& fixed() const noexcept { return fixed_; }

  private:
    double value_ = 0.0;
    int digits_ = kDefaultDigits;
    bool stripZeros_ = true;
    std::string scientific_;
    std::string fixed_;
};

}  // namespace vonnet
