// Feeds arbitrary bytes to the language module as a module file, and to the UTF-8 helpers.
// A module is taken exactly when the bytes are UTF-8 (checked here by decoding every code
// point), its texts are those of a second, plain reading of the lines, and an escaped text
// reads back as itself. Counting and cutting in UTF-16 units never cut a character and
// always keep the longest prefix that fits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/base/LanguageModule.h"
#include "core/base/Utf8.h"

namespace {

// One code point of well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF): its length in bytes, or 0 when the bytes at `at` are not one.
std::size_t CodePointLength(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    if (codePoint < lowest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool WellFormed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = CodePointLength(text, at, codePoint);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t codePoint = 0;
        at += CodePointLength(text, at, codePoint);
        units += codePoint > 0xFFFF ? 2 : 1;
    }
    return units;
}

// The lines as the module format describes them, read without the module's code.
std::map<int, std::string> PlainReading(std::string_view content) {
    std::map<int, std::string> texts;
    if (content.substr(0, 3) == "\xEF\xBB\xBF") {
        content.remove_prefix(3);
    }
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            end = content.size();
        }
        std::string_view line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string_view::npos || tab == 0) {
            continue;
        }
        // A decimal int: an optional '-', then digits, nothing else before the tab.
        const std::string_view number = line.substr(0, tab);
        const bool negative = number[0] == '-';
        const std::string_view digits = number.substr(negative ? 1 : 0);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            continue;
        }
        long long value = 0;
        bool fits = true;
        for (const char c : digits) {
            value = value * 10 + (c - '0');
            if (value > 2147483648LL) {
                fits = false;
                break;
            }
        }
        value = negative ? -value : value;
        if (!fits || value > 2147483647LL || value < -2147483648LL) {
            continue;
        }
        std::string text;
        const std::string_view raw = line.substr(tab + 1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() &&
                (raw[i + 1] == 'n' || raw[i + 1] == 't' || raw[i + 1] == '\\')) {
                text += raw[i + 1] == 'n' ? '\n' : raw[i + 1] == 't' ? '\t' : '\\';
                ++i;
            } else {
                text += raw[i];
            }
        }
        texts[static_cast<int>(value)] = std::move(text);
    }
    return texts;
}

std::string Escaped(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c == '\\') {
            line += "\\\\";
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            line += c;
        }
    }
    return line;
}

void CheckModule(std::string_view content) {
    const std::optional<vonnet::LanguageModule> module =
        vonnet::LanguageModule::FromContent(content);
    FUZZ_CHECK(module.has_value() == WellFormed(content));

    const vonnet::LanguageModule parsed = vonnet::LanguageModule::Parse(content);
    const std::map<int, std::string> expected = PlainReading(content);
    FUZZ_CHECK(parsed.size() == expected.size());
    if (module) {
        FUZZ_CHECK(module->size() == expected.size());
    }
    for (const auto& [id, text] : expected) {
        const std::string* found = parsed.Find(id);
        FUZZ_CHECK(found != nullptr && *found == text);
        // A text written back with its escapes reads as itself; a CR at its very end has no
        // escape and would be taken for the line's.
        if (text.empty() || text.back() != '\r') {
            const std::string line = std::to_string(id) + "\t" + Escaped(text) + "\n";
            const vonnet::LanguageModule again = vonnet::LanguageModule::Parse(line);
            const std::string* back = again.Find(id);
            FUZZ_CHECK(again.size() == 1 && back != nullptr && *back == text);
        }
    }
}

void CheckUtf16(std::string_view text, std::size_t limit) {
    const std::size_t whole = vonnet::Utf16Length(text);
    if (WellFormed(text)) {
        FUZZ_CHECK(whole == Utf16Units(text));
    }
    FUZZ_CHECK(whole >= (text.empty() ? 0 : 1) && whole <= text.size());

    const std::string_view cut = vonnet::TruncateUtf16(text, limit);
    FUZZ_CHECK(cut.data() == text.data() && cut.size() <= text.size());
    const std::size_t units = vonnet::Utf16Length(cut);
    FUZZ_CHECK(units <= limit);
    if (limit >= whole) {
        FUZZ_CHECK(cut.size() == text.size());
    } else {
        // The longest prefix: one more unit would take the next character too, or that
        // character needs two units where only one is left.
        const std::string_view more = vonnet::TruncateUtf16(text, limit + 1);
        FUZZ_CHECK(more.size() >= cut.size() && more.substr(0, cut.size()) == cut);
        FUZZ_CHECK(vonnet::Utf16Length(more) <= limit + 1);
        FUZZ_CHECK(units == limit ||
                   (units + 1 == limit && vonnet::Utf16Length(more) == limit + 1));
    }
    if (WellFormed(text)) {
        FUZZ_CHECK(WellFormed(cut));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(vonnet::IsValidUtf8(content) == WellFormed(content));
    CheckModule(content);
    // Limits from the first bytes, so that cuts fall everywhere in a text.
    const std::size_t limit =
        size == 0 ? 0 : static_cast<std::size_t>(static_cast<unsigned char>(content[0])) % 64;
    CheckUtf16(content, limit);
    CheckUtf16(content, size / 2);
    return 0;
}
