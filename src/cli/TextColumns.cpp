#include "cli/TextColumns.h"

#include <cstdint>

#include "core/base/Utf8.h"

namespace vonnet::cli {

namespace {

struct Range {
    std::uint32_t first;
    std::uint32_t last;
};

// The wide and full-width characters of Unicode's East Asian Width, in blocks.
constexpr Range kWide[] = {
    {0x1100, 0x115F},    // Hangul Jamo initials
    {0x2E80, 0x303E},    // CJK radicals, Kangxi radicals, CJK symbols and punctuation
    {0x3041, 0x33FF},    // kana, Bopomofo, Hangul compatibility, CJK compatibility
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE30, 0xFE4F},    // CJK compatibility forms
    {0xFF00, 0xFF60},    // full-width forms
    {0xFFE0, 0xFFE6},    // full-width signs
    {0x1F300, 0x1F64F},  // pictographs and emoticons
    {0x1F900, 0x1F9FF},  // supplemental pictographs
    {0x20000, 0x3FFFD},  // the ideographic planes
};

std::uint32_t CodePoint(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1) {
        return lead;
    }
    std::uint32_t value = lead & (0x7Fu >> bytes.size());
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3Fu);
    }
    return value;
}

bool IsWide(std::uint32_t codePoint) {
    for (const Range& range : kWide) {
        if (codePoint >= range.first && codePoint <= range.last) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::size_t TextColumns(std::string_view utf8) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Sequence step = Utf8SequenceAt(utf8, at);
        const bool wide = step.valid && IsWide(CodePoint(utf8.substr(at, step.length)));
        columns += wide ? 2u : 1u;
        at += step.length;
    }
    return columns;
}

}  // namespace vonnet::cli
