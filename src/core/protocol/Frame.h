// The frame on the wire: the "T2" request frame, the four reply kinds, and the decoding of
// a payload into a command name and its entries. Results are integer codes; 0 is success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/ParamMap.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Decode codes of frames and replies.
inline constexpr int kFrameNoStatus = 4;      // reply without a STATUS entry
inline constexpr int kFrameNotT = 20;         // first byte is not 'T'
inline constexpr int kFrameUnknownKind = 30;  // second byte names no frame kind
inline constexpr int kFrameChecksum8 = 41;    // checksum mismatches of kinds '1', '2', '4'
inline constexpr int kFrameChecksum16 = 42;
inline constexpr int kFrameChecksum32 = 43;
inline constexpr int kPayloadNoColon = 110;       // no ':' after the command name
inline constexpr int kPayloadNoEquals = 120;      // an entry without '='
inline constexpr int kPayloadNoLength = 130;      // fewer than 2 bytes for a value length
inline constexpr int kPayloadValueTooLong = 140;  // a value longer than the bytes that remain
inline constexpr int kReplyNameMismatch = 150;    // reply for another command (unused here)
// Replies cut short, which must be refused without reading past what was received.
inline constexpr int kFrameTruncatedHeader = 21;    // ends inside the kind or length field
inline constexpr int kFrameTruncatedPayload = 22;   // ends inside the payload
inline constexpr int kFrameTruncatedChecksum = 23;  // ends inside the checksum
inline constexpr int kStatusTooShort = 5;           // STATUS value shorter than 9 bytes

// Longest payload, and so longest value, that a 16-bit length field can carry.
inline constexpr std::size_t kMaxFramePayload = 0xFFFF;

// The T2 request frame of a command: 'T', '2', the payload length (16 bits, little-endian),
// the payload (name, ':', then per entry in key order: key, '=', value length as 16 bits
// little-endian, value), and the payload's byte sum modulo 65536, little-endian.
// A payload longer than kMaxFramePayload (which covers every value longer than that, since
// a value lies inside the payload) gives an empty result rather than a frame whose length
// fields were cut: an empty frame is refused by the link and by every reader of frames.
Bytes EncodeFrame(std::string_view name, const ParamMap& map);

// Checks a reply frame of kind '1', '2', '4' or 'E' and copies its payload out. Bytes after
// the checksum are ignored. An empty reply, or one with only its 'T', counts as cut inside
// the header (kFrameTruncatedHeader). On failure payload keeps its content.
int ExtractPayload(ByteView reply, Bytes& payload);

struct DecodedPayload {
    std::string name;  // the bytes before the first ':'
    ParamMap entries;  // a repeated key keeps its last value
};

// Splits a payload into the command name and its entries (110, 120, 130, 140 on failure;
// out then keeps its content).
int DecodePayload(ByteView payload, DecodedPayload& out);

// The two STATUS numbers: bytes 0-3 and 5-8 read as atoi reads them (leading blanks, an
// optional sign, digits up to the first other byte, never past the four bytes), kept as
// 16-bit unsigned values, so "-001" becomes 65535. kStatusTooShort when the value has fewer
// than 9 bytes; status and detail then keep their values.
int DecodeStatus(std::string_view value, std::uint16_t& status, std::uint16_t& detail);

}  // namespace vonnet
