// Builders of payloads and reply frames for the protocol tests and the fake USB library,
// written apart from the encoder so that the tests do not check the encoder against itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/text/Bytes.h"

namespace vonnet::test {

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

using Entry = std::pair<std::string, std::string>;

// name ':' then the entries in the order given (repeats allowed), each as key '=' length
// (16 bits, little-endian) value. Any range of key/value pairs serves, a ParamMap among
// them (which gives its entries in key order).
template <typename Entries>
Bytes MakePayload(std::string_view name, const Entries& entries) {
    Bytes out = ToBytes(name);
    out.push_back(':');
    for (const auto& [keyText, valueText] : entries) {
        const Bytes key = ToBytes(keyText);
        out.insert(out.end(), key.begin(), key.end());
        out.push_back('=');
        const Bytes value = ToBytes(valueText);
        out.push_back(static_cast<std::uint8_t>(value.size() & 0xFF));
        out.push_back(static_cast<std::uint8_t>(value.size() >> 8));
        out.insert(out.end(), value.begin(), value.end());
    }
    return out;
}

inline Bytes MakePayload(std::string_view name, std::initializer_list<Entry> entries) {
    return MakePayload<std::initializer_list<Entry>>(name, entries);
}

// Width of a reply kind's length field and of its checksum.
inline std::size_t LengthWidth(char kind) {
    return kind == '1' ? 1 : kind == '2' ? 2 : 4;
}
inline std::size_t ChecksumWidth(char kind) {
    return kind == 'E' ? 0 : LengthWidth(kind);
}

inline void AppendLittleEndian(Bytes& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

// A well-formed reply frame of the kind '1', '2', '4' or 'E' around the payload.
inline Bytes MakeReply(char kind, const Bytes& payload) {
    Bytes out{'T', static_cast<std::uint8_t>(kind)};
    AppendLittleEndian(out, payload.size(), LengthWidth(kind));
    out.insert(out.end(), payload.begin(), payload.end());
    std::uint64_t sum = 0;
    for (const std::uint8_t byte : payload) {
        sum += byte;
    }
    AppendLittleEndian(out, sum, ChecksumWidth(kind));
    return out;
}

}  // namespace vonnet::test
