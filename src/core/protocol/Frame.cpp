// Encoding of request frames and decoding of reply frames and payloads.
#include "core/protocol/Frame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace vonnet {
namespace {

constexpr std::uint8_t kFrameStart = 'T';
constexpr std::uint8_t kNameEnd = ':';
constexpr std::uint8_t kKeyEnd = '=';

// Widths of a reply kind's length field and of the checksum after its payload.
struct FrameKind {
    std::size_t lengthBytes;
    std::size_t checksumBytes;
    int mismatchCode;
};

bool KindOf(std::uint8_t kindByte, FrameKind& kind) {
    switch (kindByte) {
        case '1':
            kind = {1, 1, kFrameChecksum8};
            return true;
        case '2':
            kind = {2, 2, kFrameChecksum16};
            return true;
        case '4':
            kind = {4, 4, kFrameChecksum32};
            return true;
        case 'E':
            kind = {4, 0, 0};
            return true;
        default:
            return false;
    }
}

// Little-endian number of `width` (at most 4) bytes; the caller has checked they exist.
std::uint32_t ReadLittleEndian(ByteView bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i > 0; --i) {
        value = (value << 8) | bytes[at + i - 1];
    }
    return value;
}

void AppendBytes(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

void AppendLength16(Bytes& out, std::size_t length) {
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.push_back(static_cast<std::uint8_t>((length >> 8) & 0xFF));
}

std::string ToText(ByteView bytes, std::size_t from, std::size_t to) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                       bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

bool IsAtoiBlank(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi over one four-byte field: a field has room for at most four digits, so the wide
// value never overflows, and the conversion to 16 bits wraps negative values as the unit's
// numbers have always been stored.
std::uint16_t ReadStatusField(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && IsAtoiBlank(static_cast<std::uint8_t>(field[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
        value = value * 10 + (field[i] - '0');
        ++i;
    }
    if (negative) {
        value = -value;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

Bytes EncodeFrame(std::string_view name, const ParamMap& map) {
    // The payload length is known before a byte is copied, so the limit is checked first
    // and the frame is written in one allocation. The sizes are those of strings in memory
    // and each step stays below the limit, so the additions cannot overflow.
    std::size_t length = name.size() + 1;
    if (length > kMaxFramePayload) {
        return {};
    }
    for (const auto& [key, value] : map) {
        if (key.size() + 3 + value.size() > kMaxFramePayload - length) {
            return {};
        }
        length += key.size() + 3 + value.size();
    }

    Bytes frame;
    frame.reserve(length + 6);
    frame.push_back(kFrameStart);
    frame.push_back('2');
    AppendLength16(frame, length);
    AppendBytes(frame, name);
    frame.push_back(kNameEnd);
    for (const auto& [key, value] : map) {
        AppendBytes(frame, key);
        frame.push_back(kKeyEnd);
        AppendLength16(frame, value.size());
        AppendBytes(frame, value);
    }

    std::uint32_t sum = 0;
    for (std::size_t i = 4; i < frame.size(); ++i) {
        sum += frame[i];
    }
    AppendLength16(frame, sum & 0xFFFF);
    return frame;
}

int ExtractPayload(ByteView reply, Bytes& payload) {
    if (!reply.empty() && reply[0] != kFrameStart) {
        return kFrameNotT;
    }
    if (reply.size() < 2) {
        return kFrameTruncatedHeader;
    }
    FrameKind kind{};
    if (!KindOf(reply[1], kind)) {
        return kFrameUnknownKind;
    }
    const std::size_t lengthAt = 2;
    if (reply.size() - lengthAt < kind.lengthBytes) {
        return kFrameTruncatedHeader;
    }
    const std::size_t payloadAt = lengthAt + kind.lengthBytes;
    // A four-byte length may be anything up to 2^32 - 1: it is only ever compared with what
    // is left, never added to a position.
    const std::uint32_t length = ReadLittleEndian(reply, lengthAt, kind.lengthBytes);
    const std::size_t remaining = reply.size() - payloadAt;
    if (length > remaining) {
        return kFrameTruncatedPayload;
    }
    const std::size_t checksumAt = payloadAt + length;
    if (reply.size() - checksumAt < kind.checksumBytes) {
        return kFrameTruncatedChecksum;
    }

    const ByteView body = reply.subspan(payloadAt, length);
    std::uint32_t sum = 0;  // wraps modulo 2^32, which is the width of the widest checksum
    for (const std::uint8_t byte : body) {
        sum += byte;
    }
    if (kind.checksumBytes > 0) {
        const std::uint32_t expected = ReadLittleEndian(reply, checksumAt, kind.checksumBytes);
        const std::uint32_t mask =
            kind.checksumBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * kind.checksumBytes)) - 1u;
        if ((sum & mask) != expected) {
            return kind.mismatchCode;
        }
    }
    payload.assign(body.begin(), body.end());
    return 0;
}

int DecodePayload(ByteView payload, DecodedPayload& out) {
    const auto nameEnd = std::find(payload.begin(), payload.end(), kNameEnd);
    if (nameEnd == payload.end()) {
        return kPayloadNoColon;
    }
    const std::size_t size = payload.size();
    const auto nameLength = static_cast<std::size_t>(nameEnd - payload.begin());

    DecodedPayload decoded;
    decoded.name = ToText(payload, 0, nameLength);
    std::size_t pos = nameLength + 1;
    while (pos < size) {
        const auto keyEndIt =
            std::find(payload.begin() + static_cast<std::ptrdiff_t>(pos), payload.end(), kKeyEnd);
        if (keyEndIt == payload.end()) {
            return kPayloadNoEquals;
        }
        const auto keyEnd = static_cast<std::size_t>(keyEndIt - payload.begin());
        if (size - keyEnd - 1 < 2) {
            return kPayloadNoLength;
        }
        const std::size_t valueLength = ReadLittleEndian(payload, keyEnd + 1, 2);
        const std::size_t valueAt = keyEnd + 3;
        if (valueLength > size - valueAt) {
            return kPayloadValueTooLong;
        }
        decoded.entries.insert_or_assign(ToText(payload, pos, keyEnd),
                                         ToText(payload, valueAt, valueAt + valueLength));
        pos = valueAt + valueLength;
    }
    out = std::move(decoded);
    return 0;
}

int DecodeStatus(std::string_view value, std::uint16_t& status, std::uint16_t& detail) {
    if (value.size() < 9) {
        return kStatusTooShort;
    }
    status = ReadStatusField(value.substr(0, 4));
    detail = ReadStatusField(value.substr(5, 4));
    return 0;
}

}  // namespace vonnet
