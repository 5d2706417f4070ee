/*
 * Decodes the judgement time from byte 14: 0x8A gives 10 seconds, 0x0A goes to MinutesOr30At.
 */
#include "core/grid/RegRemoteAdapterLX915.h"

namespace vonnet {

std::optional<int> RegRemoteAdapterLX915::JudgementSeconds() const {
    const std::optional<std::uint8_t> byte = Byte(14);
    if (byte && (*byte & 0x80) != 0) {
        return *byte & 0x7F;
    }
    return MinutesOr30At(14);
}

}  // namespace vonnet
