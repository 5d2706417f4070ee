#include "cli/NumberArgument.h"

#include <charconv>
#include <limits>

#include "cli/CliText.h"
#include "core/base/StringIds.h"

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
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            const std::optional<std::uint64_t> value = WholeNumber(text);
            if (!value) {
                return Text(ids::kCliNotAWholeNumber, {text, std::int64_t{min}, std::int64_t{max}});
            }
            if (*value < min || *value > max) {
                return Text(ids::kCliOutsideTheRange, {text, std::int64_t{min}, std::int64_t{max}});
            }
            return {};
        },
        std::string());
}

CLI::Validator NotEmpty(std::string metavariable) {
    return CLI::Validator(
        [metavariable](std::string& text) -> std::string {
            return text.empty() ? Text(ids::kCliEmptyValue, {metavariable}) : std::string();
        },
        std::string());
}

std::uint32_t AcceptedNumber(const std::string& text) {
    const std::optional<std::uint64_t> value = WholeNumber(text);
    return value && *value <= std::numeric_limits<std::uint32_t>::max()
               ? static_cast<std::uint32_t>(*value)
               : 0;
}

std::optional<std::uint32_t> SerialArgument(std::string_view text) {
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char digit : text) {
        const int nibble = digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
        value = (value << 4) | static_cast<std::uint32_t>(nibble);
    }
    return value;
}

CLI::Validator SerialNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return SerialArgument(text)
                       ? std::string()
                       : FormatText(LoadResString(ids::kLogBadSerial), {std::string_view(text)});
        },
        std::string());
}

}  // namespace vonnet::cli
