/*
 * Both units take their judgement time from byte 24 through the shared MinutesOr30At rule.
 */
#include "core/grid/RegRemoteAdapterLX934.h"

namespace vonnet {

std::optional<int> RegRemoteAdapterLX934::JudgementSeconds() const {
    return MinutesOr30At(24);
}

std::optional<int> RegRemoteAdapterLX936::JudgementSeconds() const {
    return MinutesOr30At(24);
}

}  // namespace vonnet
