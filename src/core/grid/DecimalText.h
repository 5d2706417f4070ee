// Reading the integer typed into a grid row: the leading decimal number of a text, as
// lenient as an edit box needs (no digits reads 0) and safe for any length of digits.
#pragma once

#include <cstdint>
#include <string_view>

namespace vonnet {

// Leading blanks, an optional sign, then the digits up to the first other character.
// No digits gives 0; a number beyond the range saturates to minimum or maximum. Meant for
// ranges within 32 bits: numbers past 10^18 are not told apart.
std::int64_t ParseLeadingDecimal(std::string_view text, std::int64_t minimum, std::int64_t maximum);

}  // namespace vonnet
