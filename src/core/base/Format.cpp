#include "core/base/Format.h"

#include <charconv>
#include <cstdio>

namespace vonnet {

namespace {

std::string Pad(std::string digits, std::size_t width, bool zeroFill, bool negative) {
    std::string sign = negative ? "-" : "";
    const std::size_t length = digits.size() + sign.size();
    if (length < width) {
        if (zeroFill) {
            digits.insert(0, width - length, '0');
        } else {
            sign.insert(0, width - length, ' ');
        }
    }
    return sign + digits;
}

std::string Digits(std::uint64_t value, int base, bool upper) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    std::string text(buffer, end);
    if (upper) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        const std::size_t start = i;
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        bool zeroFill = false;
        if (j < format.size() && format[j] == '0') {
            zeroFill = true;
            ++j;
        }
        std::size_t width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 64) {
            width = width * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
        }
        const char conversion = j < format.size() ? format[j] : '\0';
        const bool numeric =
            conversion == 'd' || conversion == 'u' || conversion == 'x' || conversion == 'X';
        const bool text = conversion == 's';
        if ((!numeric && !text) || next == args.end() ||
            (numeric && !std::holds_alternative<std::int64_t>(*next)) ||
            (text && !std::holds_alternative<std::string_view>(*next))) {
            out += format.substr(start, j < format.size() ? j - start + 1 : j - start);
            i = j < format.size() ? j : format.size();
            continue;
        }
        if (text) {
            const std::string_view value = std::get<std::string_view>(*next);
            if (value.size() < width) {
                out.append(width - value.size(), ' ');
            }
            out += value;
        } else {
            const std::int64_t value = std::get<std::int64_t>(*next);
            if (conversion == 'd') {
                const bool negative = value < 0;
                const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                                         : static_cast<std::uint64_t>(value);
                out += Pad(Digits(magnitude, 10, false), width, zeroFill, negative);
            } else {
                // %u and %x show the 32-bit pattern, as they do for the unsigned words
                // (serial numbers) they are used for.
                const auto bitsValue = static_cast<std::uint32_t>(value);
                const int base = conversion == 'u' ? 10 : 16;
                out += Pad(Digits(bitsValue, base, conversion == 'X'), width, zeroFill, false);
            }
        }
        ++next;
        i = j;
    }
    return out;
}

}  // namespace vonnet
