// The text steps of the text rows' typing validator and commit, on UTF-8 texts taken
// character by character (code points), with no window involved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vonnet {

// The text cut into characters: each piece is one UTF-8 sequence. A byte that starts no
// valid sequence is a piece of its own, so that nothing is lost or read past the end.
std::vector<std::string_view> SplitCharacters(std::string_view text);

// Removes every character that occurs in `characters`; true when any was removed.
bool RemoveCharacters(std::string& text, std::string_view characters);

// The text without the characters of `characters` at either end.
std::string TrimCharacters(std::string_view text, std::string_view characters);

// Cuts the text so that its code page 932 form takes at most maxBytes: the first character
// that would end beyond the limit goes, and everything after it. Only a cut text is
// converted back (its characters without a code page form then read '?'). True when cut.
bool CutToCp932Bytes(std::string& text, std::size_t maxBytes);

// Keeps the first maxCharacters characters; true when any was cut.
bool CutToCharacters(std::string& text, std::size_t maxCharacters);

// Half-width are the characters that take one byte in code page 932: ASCII (U+0000-U+007F)
// and the half-width katakana (U+FF61-U+FF9F). Every other character is full-width.
bool IsHalfWidth(char32_t character);

// Removes the full-width characters; true when any was removed. A text that is not valid
// UTF-8 cannot be classified and is left alone (false).
bool KeepHalfWidth(std::string& text);

}  // namespace vonnet
