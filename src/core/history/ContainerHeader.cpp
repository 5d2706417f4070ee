#include "core/history/ContainerHeader.h"

#include <algorithm>

namespace vonnet::container_header {

std::optional<std::uint32_t> DeclaredPlainLength(ByteView file) {
    if (file.size() < kHeaderLength || !std::equal(kMagic.begin(), kMagic.end(), file.begin())) {
        return std::nullopt;
    }
    std::uint32_t length = 0;
    for (std::size_t i = 4; i > 0; --i) {
        length = (length << 8) | file[kLengthOffset + i - 1];
    }
    return length;
}

}  // namespace vonnet::container_header
