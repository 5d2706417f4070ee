#include "core/grid/StringValidator.h"

#include <algorithm>
#include <optional>

#include "core/text/Cp932.h"

namespace vonnet {

namespace {

struct Decoded {
    std::size_t length;                 // bytes taken, at least 1
    std::optional<char32_t> codePoint;  // none for a byte that starts no valid sequence
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// One UTF-8 sequence at the start of `text` (not empty). Overlong forms, surrogates and
// values past U+10FFFF are not valid sequences.
Decoded DecodeOne(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {1, char32_t{lead}};
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {1, std::nullopt};
    }
    if (text.size() < length) {
        return {1, std::nullopt};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool inRange = i == 1 ? (byte >= low && byte <= high) : IsContinuation(byte);
        if (!inRange) {
            return {1, std::nullopt};
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    return {length, value};
}

bool Occurs(std::string_view character, const std::vector<std::string_view>& set) {
    return std::find(set.begin(), set.end(), character) != set.end();
}

}  // namespace

std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t length = DecodeOne(text).length;
        pieces.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return pieces;
}

bool RemoveCharacters(std::string& text, std::string_view characters) {
    const std::vector<std::string_view> set = SplitCharacters(characters);
    std::string kept;
    kept.reserve(text.size());
    bool removed = false;
    for (const std::string_view character : SplitCharacters(text)) {
        if (Occurs(character, set)) {
            removed = true;
        } else {
            kept.append(character);
        }
    }
    if (removed) {
        text = std::move(kept);
    }
    return removed;
}

std::string TrimCharacters(std::string_view text, std::string_view characters) {
    const std::vector<std::string_view> set = SplitCharacters(characters);
    const std::vector<std::string_view> pieces = SplitCharacters(text);
    std::size_t first = 0;
    std::size_t last = pieces.size();
    while (first < last && Occurs(pieces[first], set)) {
        ++first;
    }
    while (last > first && Occurs(pieces[last - 1], set)) {
        --last;
    }
    std::string trimmed;
    for (std::size_t i = first; i < last; ++i) {
        trimmed.append(pieces[i]);
    }
    return trimmed;
}

bool CutToCp932Bytes(std::string& text, std::size_t maxBytes) {
    const std::string bytes = ToCp932(text);
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        // A lead byte starts a two-byte character; one left alone at the very end counts as
        // the one byte it is, so the walk never passes the end.
        const bool pair =
            IsCp932LeadByte(static_cast<unsigned char>(bytes[offset])) && offset + 1 < bytes.size();
        const std::size_t length = pair ? 2 : 1;
        if (offset + length > maxBytes) {
            break;
        }
        offset += length;
    }
    if (offset == bytes.size()) {
        return false;
    }
    text = FromCp932(std::string_view(bytes).substr(0, offset));
    return true;
}

bool CutToCharacters(std::string& text, std::size_t maxCharacters) {
    const std::vector<std::string_view> pieces = SplitCharacters(text);
    if (pieces.size() <= maxCharacters) {
        return false;
    }
    std::size_t keptBytes = 0;
    for (std::size_t i = 0; i < maxCharacters; ++i) {
        keptBytes += pieces[i].size();
    }
    text.resize(keptBytes);
    return true;
}

bool IsHalfWidth(char32_t character) {
    return character <= 0x7F || (character >= 0xFF61 && character <= 0xFF9F);
}

bool KeepHalfWidth(std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    bool removed = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const Decoded decoded = DecodeOne(rest);
        if (!decoded.codePoint) {
            return false;
        }
        if (IsHalfWidth(*decoded.codePoint)) {
            kept.append(rest.substr(0, decoded.length));
        } else {
            removed = true;
        }
        rest.remove_prefix(decoded.length);
    }
    if (removed) {
        text = std::move(kept);
    }
    return removed;
}

}  // namespace vonnet
