#include "core/identity/RecordingMode.h"

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"

namespace vonnet {

std::string FormatRecordingMode(std::uint8_t mode) {
    return LoadResString(mode != 0 ? ids::kOneTime : ids::kEndless);
}

}  // namespace vonnet
