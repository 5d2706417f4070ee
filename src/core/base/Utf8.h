// The program's one UTF-8 check, and small helpers built on it: making outside text valid,
// counting and cutting texts in the units the user interface measured them in (UTF-16).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vonnet {

// One step through UTF-8 bytes: a well-formed character, or the bytes that stand for one
// U+FFFD in its place (a maximal subpart: the longest start of a well-formed sequence, at
// least one byte).
struct Utf8Sequence {
    std::size_t length;
    bool valid;
};

// The character or ill-formed subpart that starts at text[at] (at < text.size()).
// Well-formed means: no overlong form, no surrogate (U+D800-U+DFFF), nothing above
// U+10FFFF, no sequence cut short.
Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at);

// True when the bytes are well-formed UTF-8 as a whole.
bool IsValidUtf8(std::string_view text);

// The text with each ill-formed subpart replaced by U+FFFD; well-formed text comes back as
// it was.
std::string MakeValidUtf8(std::string_view text);

// Number of UTF-16 code units the text takes (characters outside the BMP count two; an
// ill-formed subpart counts one, as the U+FFFD it is shown as).
std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of the text that takes at most maxUnits UTF-16 code units, never
// cutting a character in two.
std::string_view TruncateUtf16(std::string_view utf8, std::size_t maxUnits);

}  // namespace vonnet
