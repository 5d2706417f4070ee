// The header of the enciphered container that this system's encoder writes and its
// decoding library reads (src/decoder/HistoryContainer.h has the whole layout): enough for
// the loader to see how long the plain form would be before the file is handed over to be
// unpacked. A file of another layout is left to the library, whose output is bounded too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text/Bytes.h"

namespace vonnet::container_header {

inline constexpr std::string_view kMagic = "VNTHIST1";
inline constexpr std::size_t kApplicationIdOffset = 8;
inline constexpr std::size_t kApplicationIdLength = 15;
inline constexpr std::size_t kLengthOffset = kApplicationIdOffset + kApplicationIdLength;
inline constexpr std::size_t kHeaderLength = kLengthOffset + 4;

// The plain length the header declares (little-endian); none when the bytes do not begin
// with this container's header.
std::optional<std::uint32_t> DeclaredPlainLength(ByteView file);

}  // namespace vonnet::container_header
