/*
 * Maps the mode byte to one of two string table texts.
 */
#include "identity/RecordingMode.h"

#include "app/StringTable.h"

namespace vonnet {

std::string FormatRecordingMode(std::uint8_t mode) {
    return LoadResString(mode != 0 ? 2129 : 2128);
}

}  // namespace vonnet
