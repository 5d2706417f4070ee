// Feeds arbitrary bytes to the program's one UTF-8 check. The steps of Utf8SequenceAt cover
// the text exactly, each a well-formed character (its code point in range, no surrogate,
// in its shortest form) or an ill-formed piece of one to three bytes; MakeValidUtf8 gives
// valid text, keeps valid text as it is, replaces each piece by one U+FFFD, and agrees with
// the JSON library's own replacement, a second opinion written apart from ours.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/base/Utf8.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The code point of a well-formed step, decoded here without the checker's tables.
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

std::size_t ShortestLength(std::uint32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string rebuilt;
    std::size_t pieces = 0;
    bool valid = true;
    for (std::size_t at = 0; at < text.size();) {
        const vonnet::Utf8Sequence step = vonnet::Utf8SequenceAt(text, at);
        FUZZ_CHECK(step.length >= 1 && step.length <= 4 && at + step.length <= text.size());
        const std::string_view bytes = text.substr(at, step.length);
        if (step.valid) {
            const std::uint32_t codePoint = CodePoint(bytes);
            FUZZ_CHECK(codePoint <= 0x10FFFF);
            FUZZ_CHECK(codePoint < 0xD800 || codePoint > 0xDFFF);
            FUZZ_CHECK(ShortestLength(codePoint) == step.length);
            rebuilt += bytes;
        } else {
            FUZZ_CHECK(step.length <= 3);
            rebuilt += kReplacement;
            ++pieces;
            valid = false;
        }
        at += step.length;
    }
    const std::string made = vonnet::MakeValidUtf8(text);
    FUZZ_CHECK(made == rebuilt);
    FUZZ_CHECK(vonnet::IsValidUtf8(text) == valid);
    FUZZ_CHECK(vonnet::IsValidUtf8(made));
    FUZZ_CHECK(vonnet::MakeValidUtf8(made) == made);
    FUZZ_CHECK(!valid || made == text);
    FUZZ_CHECK(made.size() <= text.size() + 2 * pieces);

    const std::string quoted = nlohmann::json(std::string(text))
                                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    FUZZ_CHECK(nlohmann::json::parse(quoted).get<std::string>() == made);
    return 0;
}
