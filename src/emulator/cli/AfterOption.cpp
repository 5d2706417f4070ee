#include "emulator/cli/AfterOption.h"

#include <array>
#include <cstdint>
#include <utility>

#include "emulator/cli/CommandLine.h"
#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu::cli {

namespace {

struct Unit {
    std::string_view name;
    std::uint64_t milliseconds;
};

constexpr std::array<Unit, 4> kUnits{
    {{"ms", 1}, {"s", 1000}, {"m", 60 * 1000}, {"h", 60 * 60 * 1000}}};

// Significant digits on either side of the point. More before it is longer than an hour in
// any unit; more after it is never a whole millisecond, since an hour is 2^7 3^2 5^5 ms.
constexpr std::size_t kMaxDigits = 9;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Digits(std::string_view text, std::size_t& at) {
    const std::size_t from = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return text.substr(from, at - from);
}

std::uint64_t ValueOf(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

}  // namespace

std::string ParseDuration(std::string_view text, std::chrono::milliseconds& span) {
    const std::string quoted = "'" + std::string(text) + "'";
    if (text == "0") {
        span = std::chrono::milliseconds(0);
        return {};
    }
    std::size_t at = 0;
    std::string_view whole = Digits(text, at);
    std::string_view fraction;
    bool point = false;
    if (at < text.size() && text[at] == '.') {
        point = true;
        ++at;
        fraction = Digits(text, at);
    }
    const Unit* unit = nullptr;
    for (const Unit& each : kUnits) {
        if (text.substr(at) == each.name) {
            unit = &each;
        }
    }
    // A point needs digits on both sides: "1." and ".5" are not numbers here.
    if (whole.empty() || (point && fraction.empty()) || unit == nullptr) {
        return quoted +
               " is not a duration (a number and ms, s, m or h, such as 500ms or 1.5s; "
               "or 0)";
    }
    while (whole.size() > 1 && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    const std::string tooLong = quoted + " is longer than the hour a plug or unplug may wait";
    if (whole.size() > kMaxDigits) {
        return tooLong;
    }
    if (fraction.size() > kMaxDigits) {
        return quoted + " is not a whole number of milliseconds";
    }
    std::uint64_t scale = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        scale *= 10;
    }
    const std::uint64_t part = ValueOf(fraction) * unit->milliseconds;
    if (part % scale != 0) {
        return quoted + " is not a whole number of milliseconds";
    }
    const std::uint64_t total = ValueOf(whole) * unit->milliseconds + part / scale;
    if (total > wire::kMaxWaitMilliseconds) {
        return tooLong;
    }
    span = std::chrono::milliseconds(static_cast<std::int64_t>(total));
    return {};
}

CLI::Option* AddAfterOption(CLI::App& command, std::string& value, const std::string& description) {
    return AddValueOption(command, "--after", value, description)
        ->type_name("DURATION")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                std::chrono::milliseconds span{};
                if (std::string error = ParseDuration(text, span); !error.empty()) {
                    throw UsageProblem("--after: " + error);
                }
                return {};
            },
            ""));
}

std::chrono::milliseconds AfterOf(const std::string& value) {
    std::chrono::milliseconds span{};
    if (value.empty() || !ParseDuration(value, span).empty()) {
        return std::chrono::milliseconds(0);
    }
    return span;
}

}  // namespace vonnet::emu::cli
