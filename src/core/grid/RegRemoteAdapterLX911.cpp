/*
 * Takes the judgement time from byte 14, so records of 14 bytes or fewer have none.
 */
#include "core/grid/RegRemoteAdapterLX911.h"

namespace vonnet {

std::optional<int> RegRemoteAdapterLX911::JudgementSeconds() const {
    return MinutesOr30At(14);
}

}  // namespace vonnet
