#include "cli/NumberArgument.h"

#include <charconv>
#include <limits>

namespace vonnet::cli {

std::optional<std::uint64_t> WholeNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

CLI::Validator WholeNumberIn(std::uint32_t min, std::uint32_t max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            const std::optional<std::uint64_t> value = WholeNumber(text);
            if (!value) {
                return "'" + text + "' is not a whole number from " + range;
            }
            if (*value < min || *value > max) {
                return text + " is outside the range " + range;
            }
            return {};
        },
        std::string());
}

CLI::Validator NotEmpty(std::string what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            return text.empty() ? "needs " + what + ", not an empty text" : std::string();
        },
        std::string());
}

std::uint32_t AcceptedNumber(const std::string& text) {
    const std::optional<std::uint64_t> value = WholeNumber(text);
    return value && *value <= std::numeric_limits<std::uint32_t>::max()
               ? static_cast<std::uint32_t>(*value)
               : 0;
}

}  // namespace vonnet::cli
