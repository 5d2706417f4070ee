// Feeds arbitrary bytes to the code page 932 conversions, read once as code page 932 bytes
// and once as UTF-8 text. The UTF-8 that comes out is always well formed, the code page 932
// bytes always whole characters; what came out of code page 932 goes back into it and out
// again unchanged; and a conversion cut at a character boundary gives the same as in one
// piece (no state, no lost or doubled bytes at the converter's buffer edges).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/base/Utf8.h"
#include "core/text/Cp932.h"

namespace {

bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The length of the code page 932 character at `at`: a lead byte with a trail byte is one
// character of two bytes, any other byte one of its own.
std::size_t Cp932CharacterLength(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (vonnet::IsCp932LeadByte(lead) && at + 1 < bytes.size() &&
        IsTrailByte(static_cast<unsigned char>(bytes[at + 1]))) {
        return 2;
    }
    return 1;
}

// Whole characters only: no lead byte without its trail byte.
bool IsWholeCp932(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Cp932CharacterLength(bytes, at);
        if (length == 1 && vonnet::IsCp932LeadByte(static_cast<unsigned char>(bytes[at]))) {
            return false;
        }
        at += length;
    }
    return true;
}

// The first character boundary at or after `at`.
std::size_t Cp932Boundary(std::string_view bytes, std::size_t at) {
    std::size_t position = 0;
    while (position < at && position < bytes.size()) {
        position += Cp932CharacterLength(bytes, position);
    }
    return position;
}

// The length of the UTF-8 sequence at `at` as a converter sees it: a lead byte and the
// continuation bytes that follow it, up to the length the lead byte announces; any other
// byte alone. A broken sequence is so replaced by one default character.
std::size_t Utf8PieceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    }
    std::size_t taken = 1;
    while (taken < length && at + taken < text.size() &&
           (static_cast<unsigned char>(text[at + taken]) & 0xC0) == 0x80) {
        ++taken;
    }
    return taken;
}

std::size_t Utf8Boundary(std::string_view text, std::size_t at) {
    std::size_t position = 0;
    while (position < at && position < text.size()) {
        position += Utf8PieceLength(text, position);
    }
    return position;
}

void CheckFromCp932(std::string_view bytes, std::size_t split) {
    const std::string utf8 = vonnet::FromCp932(bytes);
    FUZZ_CHECK(vonnet::IsValidUtf8(utf8));
    FUZZ_CHECK(bytes.empty() == utf8.empty());

    const std::size_t at = Cp932Boundary(bytes, split);
    FUZZ_CHECK(vonnet::FromCp932(bytes.substr(0, at)) + vonnet::FromCp932(bytes.substr(at)) ==
               utf8);

    // Every character the code page gave has a form in it: back and out again unchanged.
    const std::string back = vonnet::ToCp932(utf8);
    FUZZ_CHECK(IsWholeCp932(back));
    FUZZ_CHECK(vonnet::FromCp932(back) == utf8);
    FUZZ_CHECK(vonnet::ToCp932(vonnet::FromCp932(back)) == back);
}

void CheckToCp932(std::string_view utf8, std::size_t split) {
    const std::string bytes = vonnet::ToCp932(utf8);
    FUZZ_CHECK(IsWholeCp932(bytes));
    FUZZ_CHECK(utf8.empty() == bytes.empty());
    FUZZ_CHECK(vonnet::Cp932ByteCount(utf8) == bytes.size());

    const std::size_t at = Utf8Boundary(utf8, split);
    FUZZ_CHECK(vonnet::ToCp932(utf8.substr(0, at)) + vonnet::ToCp932(utf8.substr(at)) == bytes);

    // What the conversion made reads back and converts to the same bytes.
    const std::string read = vonnet::FromCp932(bytes);
    FUZZ_CHECK(vonnet::ToCp932(read) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte places the cut; the rest is the text.
    const std::size_t split = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckFromCp932(text, split * text.size() / 255);
    CheckToCp932(text, split * text.size() / 255);
    return 0;
}
