#include "core/grid/DecimalText.h"

#include <algorithm>

namespace vonnet {

std::int64_t ParseLeadingDecimal(std::string_view text, std::int64_t minimum,
                                 std::int64_t maximum) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // The rows ask for 32-bit ranges at most: once past 10^17 the number is beyond all of
    // them, and stopping there keeps the sum within 64 bits however many digits follow.
    constexpr std::int64_t kCeiling = 100'000'000'000'000'000;
    std::int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (magnitude < kCeiling) {
            magnitude = magnitude * 10 + (text[at] - '0');
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return std::clamp(value, minimum, maximum);
}

}  // namespace vonnet
