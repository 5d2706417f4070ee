// Feeds arbitrary bytes to Base64, as text to decode and as bytes to encode. Bytes encode
// and decode back to themselves; a text that decodes is, blanks and padding aside, the
// encoding of what it decodes to (up to the unused low bits of its last symbol), and a text
// that does not decode breaks one of the alphabet, padding or length rules.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/text/Base64.h"

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text's symbols without blanks, split into data symbols and trailing padding; false
// when a character is foreign or data follows padding.
bool Symbols(std::string_view text, std::string& data, std::size_t& padding) {
    padding = 0;
    for (const char c : text) {
        if (IsBlank(c)) {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        if (kAlphabet.find(c) == std::string_view::npos || padding > 0) {
            return false;
        }
        data += c;
    }
    return true;
}

void CheckDecode(std::string_view text) {
    const vonnet::Bytes decoded = vonnet::DecodeBase64(text);

    std::string data;
    std::size_t padding = 0;
    const bool alphabetOk = Symbols(text, data, padding);
    const std::size_t symbols = data.size() + padding;
    const bool valid =
        alphabetOk && padding <= 2 && data.size() % 4 != 1 && (padding == 0 || symbols % 4 == 0);
    if (!valid) {
        FUZZ_CHECK(decoded.empty());
        return;
    }
    // Three bytes per four symbols; two or three symbols carry one or two bytes more.
    FUZZ_CHECK(decoded.size() ==
               data.size() / 4 * 3 + (data.size() % 4 == 0 ? 0 : data.size() % 4 - 1));
    if (padding > 0) {
        FUZZ_CHECK(padding == (4 - data.size() % 4) % 4);
    }

    std::string encoded = vonnet::EncodeBase64(decoded);
    FUZZ_CHECK(encoded.size() % 4 == 0);
    while (!encoded.empty() && encoded.back() == '=') {
        encoded.pop_back();
    }
    FUZZ_CHECK(encoded.size() == data.size());
    if (data.empty()) {
        return;
    }
    const std::size_t last = data.size() - 1;
    FUZZ_CHECK(encoded.compare(0, last, data, 0, last) == 0);
    // The bits of the last symbol that carry data: all six in a whole quartet, the upper
    // four or two when it ends two or three symbols into one.
    const std::size_t inQuartet = data.size() % 4;
    const std::size_t used = inQuartet == 0 ? 0x3F : inQuartet == 3 ? 0x3C : 0x30;
    FUZZ_CHECK((kAlphabet.find(data[last]) & used) == kAlphabet.find(encoded[last]));
    FUZZ_CHECK(vonnet::DecodeBase64(vonnet::EncodeBase64(decoded)) == decoded);
}

void CheckEncode(vonnet::ByteView bytes) {
    const std::string encoded = vonnet::EncodeBase64(bytes);
    FUZZ_CHECK(encoded.size() == (bytes.size() + 2) / 3 * 4);
    FUZZ_CHECK(encoded.find_first_not_of(std::string(kAlphabet) + "=") == std::string::npos);
    const vonnet::Bytes decoded = vonnet::DecodeBase64(encoded);
    FUZZ_CHECK(decoded.size() == bytes.size() &&
               std::equal(decoded.begin(), decoded.end(), bytes.begin()));
    // Blanks anywhere change nothing.
    std::string spread;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        spread += encoded[i];
        if (i % 7 == 3) {
            spread += i % 2 == 0 ? "\r\n" : " \t";
        }
    }
    FUZZ_CHECK(vonnet::DecodeBase64(spread) == decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckDecode(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckEncode(vonnet::ByteView(data, size));
    return 0;
}
