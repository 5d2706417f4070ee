#include "core/identity/Serial.h"

#include "core/base/Format.h"

namespace vonnet {

std::string FormatSerial(std::uint32_t serial) {
    return FormatText("%08X", {static_cast<std::int64_t>(serial)});
}

}  // namespace vonnet
