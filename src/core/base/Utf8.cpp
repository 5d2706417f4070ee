#include "core/base/Utf8.h"

namespace vonnet {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {1, true};
    }
    // The second byte's range shuts out overlong forms (after E0 and F0), the surrogates
    // (after ED) and everything above U+10FFFF (after F4); C0, C1 and F5-FF start nothing.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) {
            return {k, false};
        }
        const auto byte = static_cast<unsigned char>(text[at + k]);
        const bool fits = k == 1 ? byte >= low && byte <= high : (byte & 0xC0) == 0x80;
        if (!fits) {
            return {k, false};
        }
    }
    return {length, true};
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = Utf8SequenceAt(text, i);
        if (!sequence.valid) {
            return false;
        }
        i += sequence.length;
    }
    return true;
}

std::string MakeValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = Utf8SequenceAt(text, i);
        if (sequence.valid) {
            valid.append(text.substr(i, sequence.length));
        } else {
            valid.append(kReplacement);
        }
        i += sequence.length;
    }
    return valid;
}

namespace {

std::size_t UnitsOf(const Utf8Sequence& sequence) {
    return sequence.valid && sequence.length == 4 ? 2 : 1;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence sequence = Utf8SequenceAt(utf8, i);
        units += UnitsOf(sequence);
        i += sequence.length;
    }
    return units;
}

std::string_view TruncateUtf16(std::string_view utf8, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Sequence sequence = Utf8SequenceAt(utf8, i);
        if (units + UnitsOf(sequence) > maxUnits) {
            break;
        }
        units += UnitsOf(sequence);
        i += sequence.length;
    }
    return utf8.substr(0, i);
}

}  // namespace vonnet
