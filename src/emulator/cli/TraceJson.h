// A trace line of the daemon as the JSON object `vonnet-emu trace --json` prints for it: the
// unit's serial, which way the frame went, and the rest of the line.
#pragma once

#include <string_view>

#include "emulator/unit/JsonText.h"

namespace vonnet::emu::cli {

// {"serial", "direction", "text"}: a line "SERIAL <- TEXT" is "received" (the unit took a
// frame), "SERIAL -> TEXT" "sent" (it gave one), "SERIAL TEXT" a notice of the daemon with
// direction ""; any other line is all text, with serial "". The line is the daemon's, so
// any bytes: the text is made valid UTF-8.
Json TraceLineJson(std::string_view line);

}  // namespace vonnet::emu::cli
