/*
 * Converts between bytes and Base64 text, with one alphabet string serving both directions:
 * encoding indexes it, decoding uses a reverse table built from it at compile time. Decoding
 * shifts six bits per symbol into an accumulator, takes a byte out whenever eight are there, and
 * judges the symbol and padding counts at the end. Encoding works on groups of three bytes and
 * pads the last.
 */
#include "core/text/Base64.h"

#include <array>

namespace vonnet {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Minus one marks a character outside the alphabet; 0 could not, as it is the value of 'A'.
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto kDecodeTable = MakeDecodeTable();

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

Bytes DecodeBase64(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    std::size_t symbols = 0;  // alphabet characters and padding, blanks not counted
    std::size_t padding = 0;
    for (const char c : text) {
        if (IsBlank(c)) {
            continue;
        }
        ++symbols;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::int8_t value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value < 0 || padding > 0) {
            return {};  // a foreign character, or data after the padding
        }
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // With "TWE=", the values 19 and 22 make 1238 in 12 bits: 1238 >> 4 gives byte 77, and the
        // mask keeps 6 in the 4 bits left for the next symbol.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(accumulator >> bits));
            accumulator &= (1u << bits) - 1;
        }
    }
    // Padding may be left out, but where it stands it must complete the last quartet;
    // one lone symbol in a quartet carries no whole byte.
    const std::size_t dataSymbols = symbols - padding;
    // "TQ==" and "TQ" pass, while "TQ=" fails with three symbols of which one is padding.
    if (padding > 2 || dataSymbols % 4 == 1 || (padding > 0 && symbols % 4 != 0)) {
        return {};
    }
    return out;
}

std::string EncodeBase64(ByteView bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            v |= std::uint32_t{bytes[i + 1]} << 8;
        }
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // One leftover byte gives two symbols and "==", two give three symbols and "=".
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace vonnet
