#include "core/grid/StringValidator.h"

#include <algorithm>
#include <optional>

#include "core/base/Utf8.h"
#include "core/text/Cp932.h"

namespace vonnet {

namespace {

struct Decoded {
    std::size_t length;                 // bytes taken, at least 1
    std::optional<char32_t> codePoint;  // none for a byte that starts no valid sequence
};

// One character at the start of `text` (not empty), as core/base/Utf8.h checks them; bytes
// that form none are taken one at a time, each a piece of its own.
Decoded DecodeOne(std::string_view text) {
    const Utf8Sequence sequence = Utf8SequenceAt(text, 0);
    if (!sequence.valid) {
        return {1, std::nullopt};
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (sequence.length == 1) {
        return {1, char32_t{lead}};
    }
    // The lead byte keeps 7 - length bits of the value, each further byte 6.
    char32_t value = lead & (0x7Fu >> sequence.length);
    for (std::size_t i = 1; i < sequence.length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    return {sequence.length, value};
}

// Characters are compared as bytes, so a stray invalid byte in the set matches the same stray byte
// in a text.
bool Occurs(std::string_view character, const std::vector<std::string_view>& set) {
    return std::find(set.begin(), set.end(), character) != set.end();
}

}  // namespace

std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> pieces;
    // Ends for any input, since DecodeOne takes at least one byte each time.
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
    // The pieces view the text's own buffer, so it is replaced only once the loop is done with
    // them.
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
    // When the first loop has consumed every piece, first equals last, and this one stops at once
    // with an empty result.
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
        // With maxBytes 3 and two two-byte characters, the first ends at 2 and the second would
        // end at 4, so the cut falls at 2.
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
    // The pieces lie end to end from the start of the text, so their summed sizes are the byte
    // position of the cut.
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
            // Leaves before the text is assigned, so full-width characters already skipped are
            // still in it.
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
