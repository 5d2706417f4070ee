// Finds text in a Japanese script inside UTF-8 output: what an English run must not print
// where it could print English.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vonnet::test {

// Kana, CJK punctuation and ideographs (U+3000 to U+9FFF) and full-width forms (U+FF00 to
// U+FFEF): every such character is three bytes long in UTF-8.
inline bool IsJapaneseAt(std::string_view text, std::size_t i) {
    if (i + 3 > text.size()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if ((lead & 0xF0u) != 0xE0u || (second & 0xC0u) != 0x80u || (third & 0xC0u) != 0x80u) {
        return false;
    }
    const std::uint32_t codePoint =
        ((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
    return (codePoint >= 0x3000 && codePoint <= 0x9FFF) ||
           (codePoint >= 0xFF00 && codePoint <= 0xFFEF);
}

// The runs of Japanese characters in text, each as long as it goes, in order.
inline std::vector<std::string> JapaneseRuns(std::string_view text) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsJapaneseAt(text, i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (IsJapaneseAt(text, end)) {
            end += 3;
        }
        runs.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return runs;
}

// The first run of Japanese characters in text; empty when text has none.
inline std::string FirstJapaneseRun(std::string_view text) {
    const std::vector<std::string> runs = JapaneseRuns(text);
    return runs.empty() ? std::string() : runs.front();
}

}  // namespace vonnet::test
