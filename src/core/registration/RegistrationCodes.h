// Failure codes of the registration table reader and its accessors. Every failure is an
// ExceptionVNT raised by Require with the default text "失敗しました。(%d)" and the code.
#pragma once

#include <cstdint>

namespace vonnet::reg_codes {

// A read position beyond the end of the input.
inline constexpr std::int32_t kPositionOutsideInput = 9000;
// Kept for its place in the table of codes: a ByteView always has an end, so the reader
// has no "missing input end" to report and never raises it.
inline constexpr std::int32_t kNoInputEnd = 9001;
// Fewer than two bytes left where a block should start.
inline constexpr std::int32_t kNoBlockLength = 9002;
// blockLength below 2: the length cannot even cover its own two bytes, and taking it as
// it stands would give an empty block (for the header, a table that looks absent).
inline constexpr std::int32_t kBlockLengthTooSmall = 9003;
// blockLength runs past the end of the input.
inline constexpr std::int32_t kBlockPastInputEnd = 9004;

inline constexpr std::int32_t kHeaderTooShort = 9005;
inline constexpr std::int32_t kHeaderKind = 9006;
// The base serial read from, or stored into, a header that does not hold it (empty, or
// fewer than 8 bytes).
inline constexpr std::int32_t kBaseSerialRead = 9010;
inline constexpr std::int32_t kBaseSerialStore = 9015;

inline constexpr std::int32_t kGroupTooShort = 9020;
inline constexpr std::int32_t kGroupKind = 9021;
inline constexpr std::int32_t kRepeaterTooShort = 9030;
inline constexpr std::int32_t kRepeaterKind = 9031;
inline constexpr std::int32_t kRemoteTooShort = 9040;
inline constexpr std::int32_t kRemoteKind = 9041;

}  // namespace vonnet::reg_codes
