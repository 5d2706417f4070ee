// Builds registration blocks and tables byte by byte for the tests, independently of the
// classes under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/text/Bytes.h"

namespace vonnet::test {

// Writes stay inside the block, so that a short block made on purpose keeps its length.
inline void Put(Bytes& block, std::size_t offset, std::uint8_t value) {
    if (offset < block.size()) {
        block[offset] = value;
    }
}

// A block of `length` bytes with its length and kind filled in, the rest a recognisable
// pattern so that a lost or moved byte shows.
inline Bytes MakeBlock(std::size_t length, std::uint8_t kind, std::uint8_t fill = 0) {
    Bytes block(length);
    for (std::size_t i = 0; i < length; ++i) {
        block[i] = static_cast<std::uint8_t>(fill + i * 7);
    }
    if (length > 0) {
        block[0] = static_cast<std::uint8_t>(length & 0xFF);
    }
    if (length > 1) {
        block[1] = static_cast<std::uint8_t>(length >> 8);
    }
    if (length > 2) {
        Put(block, 2, kind);
    }
    return block;
}

inline void PutU32(Bytes& block, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        Put(block, offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline Bytes HeaderBlock(std::uint8_t kind, std::uint8_t groupCount, std::uint32_t baseSerial,
                         std::size_t length = 12) {
    Bytes block = MakeBlock(length, kind, 0x10);
    Put(block, 3, groupCount);
    PutU32(block, 4, baseSerial);
    return block;
}

// The name's bytes (code page 932) go to offset 16, zero-filled to eight bytes where the
// block is long enough.
inline Bytes GroupBlock(std::uint8_t repeaters, std::uint8_t remotes, std::string_view name,
                        std::uint8_t channel = 3, std::uint8_t band = 2, std::size_t length = 32) {
    Bytes block = MakeBlock(length, 0xFC, 0x20);
    Put(block, 3, repeaters);
    Put(block, 4, remotes);
    Put(block, 5, channel);
    Put(block, 6, band);
    for (std::size_t i = 0; i < 8 && 16 + i < length; ++i) {
        Put(block, 16 + i, i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    }
    return block;
}

inline Bytes RepeaterBlock(std::uint8_t number, std::uint32_t serial, std::size_t length = 14) {
    Bytes block = MakeBlock(length, 0xFD, 0x30);
    Put(block, 3, number);
    PutU32(block, 6, serial);
    return block;
}

inline Bytes RemoteBlock(std::uint8_t number, std::uint32_t serial, std::uint8_t kind = 0xF8,
                         std::size_t length = 48) {
    Bytes block = MakeBlock(length, kind, 0x40);
    Put(block, 3, number);
    PutU32(block, 6, serial);
    return block;
}

// A serial number of the device type, with the other bits set to show they are ignored.
constexpr std::uint32_t SerialOfType(unsigned type, std::uint32_t other = 0x1234) {
    return (static_cast<std::uint32_t>(type & 0x7F) << 17) | (other & ~(0x7Fu << 17));
}

inline Bytes Concat(std::initializer_list<Bytes> blocks) {
    Bytes all;
    for (const Bytes& block : blocks) {
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

}  // namespace vonnet::test
