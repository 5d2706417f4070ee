#include "emulator/unit/JsonText.h"

#include "core/base/Utf8.h"

namespace vonnet::emu {

Json JsonText(std::string_view text) {
    return MakeValidUtf8(text);
}

std::string JsonLine(const Json& value) {
    // Strict: every text came through JsonText, so an ill-formed one is a fault to hear of.
    return value.dump() + '\n';
}

}  // namespace vonnet::emu
