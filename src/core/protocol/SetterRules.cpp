// The value rules shared by the setters of the command catalogue.
#include "core/protocol/SetterRules.h"

#include <array>
#include <charconv>

#include "core/text/Cp932.h"

namespace vonnet::setters {

std::string DecimalText(std::int64_t value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room and its error code needs no check.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

int SetTextAtMost(CmdBase& cmd, std::string_view key, std::string_view utf8, std::size_t maxBytes) {
    std::string bytes = ToCp932(utf8);
    // Measured after the conversion because the byte count changes: a kana of 3 bytes in UTF-8
    // takes 2 here. An empty text passes and is stored as an empty value.
    if (bytes.size() > maxBytes) {
        return 1;
    }
    cmd.SetValue(key, bytes);
    return 0;
}

int SetTextRequired(CmdBase& cmd, std::string_view key, std::string_view utf8,
                    std::size_t maxBytes) {
    std::string bytes = ToCp932(utf8);
    // Tested on the converted bytes, before the length, so that empty and too long keep separate
    // results.
    if (bytes.empty()) {
        return 1;
    }
    if (bytes.size() > maxBytes) {
        return 2;
    }
    cmd.SetValue(key, bytes);
    return 0;
}

int SetTextExactly(CmdBase& cmd, std::string_view key, std::string_view utf8, std::size_t bytes) {
    std::string converted = ToCp932(utf8);
    if (converted.size() != bytes) {
        return 1;
    }
    cmd.SetValue(key, converted);
    return 0;
}

int SetNumber(CmdBase& cmd, std::string_view key, std::int32_t value) {
    cmd.SetValue(key, DecimalText(value));
    return 0;
}

int SetNumberInRange(CmdBase& cmd, std::string_view key, std::int32_t value, std::int32_t low,
                     std::int32_t high, int belowResult, int aboveResult) {
    // Both limits are inclusive, and the value is stored only after passing both tests.
    if (value < low) {
        return belowResult;
    }
    if (value > high) {
        return aboveResult;
    }
    return SetNumber(cmd, key, value);
}

int SetYesNo(CmdBase& cmd, std::string_view key, std::int32_t value) {
    cmd.SetValue(key, value != 0 ? "1" : "0");
    return 0;
}

}  // namespace vonnet::setters
