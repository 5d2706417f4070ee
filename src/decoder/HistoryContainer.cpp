#include "decoder/HistoryContainer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace vonnet::container {

namespace {

constexpr std::size_t kIdOffset = container_header::kApplicationIdOffset;
constexpr std::size_t kLengthOffset = container_header::kLengthOffset;

struct InflateEnd {
    void operator()(z_stream* stream) const noexcept { inflateEnd(stream); }
};

// Inflates the stream into exactly `length` bytes. kCorrupt unless the stream ends with
// that many bytes; kOkTrailingBytes when input is left after its end.
int Inflate(ByteView stream, std::size_t length, Bytes& xml) {
    xml.assign(length, 0);
    // A zero-length XML still needs a place for zlib to point at.
    std::uint8_t nowhere = 0;
    z_stream z{};
    // inflateInit spelled out: the macro carries a C cast.
    if (inflateInit_(&z, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK) {
        return kCorrupt;
    }
    const std::unique_ptr<z_stream, InflateEnd> owner(&z);
    z.next_out = length > 0 ? xml.data() : &nowhere;
    z.avail_out = static_cast<uInt>(length);

    std::size_t fed = 0;
    for (;;) {
        if (z.avail_in == 0 && fed < stream.size()) {
            const std::size_t piece =
                std::min<std::size_t>(stream.size() - fed, std::numeric_limits<uInt>::max());
            // zlib's interface is not const-correct; it never writes through next_in.
            z.next_in = const_cast<Bytef*>(stream.data() + fed);
            z.avail_in = static_cast<uInt>(piece);
            fed += piece;
        }
        const int status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            break;
        }
        // Z_OK means progress; anything else (also Z_BUF_ERROR: the output is full while
        // the stream goes on, or the input ended before it) is a damaged stream.
        if (status != Z_OK) {
            return kCorrupt;
        }
    }
    if (z.total_out != length) {
        return kCorrupt;
    }
    return z.avail_in > 0 || fed < stream.size() ? kOkTrailingBytes : kOk;
}

}  // namespace

Bytes Encode(ByteView xml, std::string_view applicationId) {
    if (applicationId.size() != kApplicationIdLength || xml.size() > kMaxXmlLength) {
        return {};
    }
    uLongf packedLength = compressBound(static_cast<uLong>(xml.size()));
    Bytes file(kHeaderLength + packedLength);
    std::memcpy(file.data(), kMagic.data(), kMagic.size());
    std::memcpy(file.data() + kIdOffset, applicationId.data(), kApplicationIdLength);
    const auto length = static_cast<std::uint32_t>(xml.size());
    for (std::size_t i = 0; i < 4; ++i) {
        file[kLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    if (compress2(file.data() + kHeaderLength, &packedLength, xml.data(),
                  static_cast<uLong>(xml.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    file.resize(kHeaderLength + packedLength);
    return file;
}

int Decode(ByteView file, std::string_view applicationId, Bytes& xml) {
    xml.clear();
    if (applicationId.size() != kApplicationIdLength) {
        return kBadArgument;
    }
    if (file.size() < kHeaderLength ||
        std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0) {
        return kNotContainer;
    }
    if (std::memcmp(file.data() + kIdOffset, applicationId.data(), kApplicationIdLength) != 0) {
        return kOtherApplication;
    }
    const std::uint32_t length = container_header::DeclaredPlainLength(file).value_or(0);
    if (length > kMaxXmlLength) {
        return kCorrupt;
    }
    const int result = Inflate(file.subspan(kHeaderLength), length, xml);
    if (result != kOk && result != kOkTrailingBytes) {
        xml.clear();
    }
    return result;
}

}  // namespace vonnet::container
