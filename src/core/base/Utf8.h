// Small UTF-8 helpers: checking texts that come from files, counting and cutting texts in
// the units the user interface measured them in (UTF-16 code units).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vonnet {

// True when the bytes are well-formed UTF-8 as a whole: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view text);

// Number of UTF-16 code units the text takes (characters outside the BMP count two).
std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of the text that takes at most maxUnits UTF-16 code units, never
// cutting a character in two.
std::string_view TruncateUtf16(std::string_view utf8, std::size_t maxUnits);

}  // namespace vonnet
