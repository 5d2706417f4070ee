// The emulator's JSON outputs (the dump, the list of units, the trace): built as ordered
// values, so that keys keep their order, with every text made valid UTF-8 on its way in.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vonnet::emu {

using Json = nlohmann::ordered_json;

// A JSON string for text of any bytes: each ill-formed UTF-8 subpart becomes U+FFFD, so
// that what a unit, a frame or a command line carried can never make the output invalid.
Json JsonText(std::string_view text);

// The value on one line, compact, followed by a line break.
std::string JsonLine(const Json& value);

}  // namespace vonnet::emu
