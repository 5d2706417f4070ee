// Code page 932 (the Japanese ANSI code page) to and from the program's UTF-8 texts,
// behaving as the PC's ANSI conversion does: what has no form becomes a default character.
//
// Error style of this layer: nothing fails. What has no form in the other encoding becomes
// the default character ('?' or U+30FB), and Base64 that does not decode whole is the empty
// block (Base64.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vonnet {

// UTF-8 text to code page 932 bytes. A character without a code page 932 form, and each
// ill-formed subpart of malformed UTF-8 (Utf8SequenceAt), become one '?', the code page's
// default character.
std::string ToCp932(std::string_view utf8);

// Code page 932 bytes to UTF-8 text. A byte or byte pair that names no character becomes
// U+30FB (the code page's default Unicode character); a lead byte at the very end too.
std::string FromCp932(std::string_view bytes);

// True for the bytes that open a two-byte character (0x81-0x9F and 0xE0-0xFC).
bool IsCp932LeadByte(unsigned char byte);

// Number of code page 932 bytes the text takes once converted, for byte limits.
std::size_t Cp932ByteCount(std::string_view utf8);

}  // namespace vonnet
