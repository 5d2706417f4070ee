// The command line's JSON outputs: values built as nlohmann::ordered_json (keys stay in the
// order they are set) and printed compact on one line, with every text made valid UTF-8.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

namespace vonnet::cli {

using Json = nlohmann::ordered_json;

// The value on one line of out, followed by a line break. Every string in it (texts of a
// history, of a unit, of the command line: any bytes) is first made valid UTF-8, each
// ill-formed subpart becoming U+FFFD (MakeValidUtf8), so no output can be invalid. Object
// keys are the program's own ASCII names and are written as they are.
void PrintJson(Json value, std::ostream& out);

// The same value as compact text, without the line break.
std::string DumpJson(Json value);

// The text as one JSON string literal, quotes included, made valid UTF-8 as above: for the
// text forms that quote a value so that blanks and line breaks show.
std::string JsonQuoted(std::string_view text);

}  // namespace vonnet::cli
