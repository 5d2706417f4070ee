// JSON as every program of the project writes it: nlohmann::ordered_json values (keys in the
// order they are set), written compact on one line, every string in them first made valid
// UTF-8, so that no output or stored record can ever be invalid.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vonnet {

using OrderedJson = nlohmann::ordered_json;

// Every string of the value (texts of a history, of a unit, of the command line: any bytes)
// with each ill-formed subpart replaced by U+FFFD (MakeValidUtf8). Object keys are the
// program's own ASCII names and stay as they are.
void MakeJsonTextsValid(OrderedJson& value);

// The value as compact text on one line, its strings made valid first; no line break.
std::string DumpJsonText(OrderedJson value);

}  // namespace vonnet
