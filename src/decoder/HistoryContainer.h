// The enciphered settings history container written by `vonnet-cli encode` and read by the
// stand-in decoding library libVxCryptFunc.so.
//
// Layout (all of it; nothing precedes or is required to follow):
//   offset  0,  8 bytes  magic "VNTHIST1"
//   offset  8, 15 bytes  the application identifier the file was enciphered for (ASCII)
//   offset 23,  4 bytes  length of the plain XML, little-endian
//   offset 27            the plain XML as one zlib stream (RFC 1950, as compress2 makes it)
// Bytes after the end of the zlib stream are allowed and ignored (decoding says so with
// its result -5). The declared length is at most kMaxXmlLength, the most plain text a
// history may hold, so that a damaged or hostile file cannot make the decoder allocate
// more; the header is read before anything is inflated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/history/ContainerHeader.h"
#include "core/history/HistoryLimits.h"
#include "core/text/Bytes.h"

namespace vonnet::container {

inline constexpr std::string_view kMagic = container_header::kMagic;
inline constexpr std::size_t kApplicationIdLength = container_header::kApplicationIdLength;
inline constexpr std::size_t kToolIdLength = 10;
inline constexpr std::size_t kHeaderLength = container_header::kHeaderLength;
inline constexpr std::size_t kMaxXmlLength = history_limits::kMaxPlainBytes;

// Results of Decode, the same as the library's.
inline constexpr int kOk = 0;
inline constexpr int kBadArgument = -1;
inline constexpr int kSourceUnreadable = -2;
inline constexpr int kNotContainer = -3;
inline constexpr int kCorrupt = -4;
inline constexpr int kOkTrailingBytes = -5;
inline constexpr int kDestinationUnwritable = -6;
inline constexpr int kOtherApplication = -7;

// The container of the XML for that application identifier; empty when the identifier is
// not 15 characters long or the XML is longer than kMaxXmlLength.
Bytes Encode(ByteView xml, std::string_view applicationId);

// The plain XML of a container made for that application identifier: kOk or
// kOkTrailingBytes with xml filled, otherwise kBadArgument (identifier not 15 characters),
// kNotContainer, kOtherApplication or kCorrupt (zlib error, stream ending early, or a length
// other than the declared one or above kMaxXmlLength), xml then empty. Reads nothing
// outside `file`.
int Decode(ByteView file, std::string_view applicationId, Bytes& xml);

}  // namespace vonnet::container
