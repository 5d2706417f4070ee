// Text from a history shown on one line of a terminal or a file: the control characters in
// it written as escapes, so that a value holding a tab or a line break stays one row.
#pragma once

#include <string>
#include <string_view>

namespace vonnet::cli {

// Tab and line feed as \t and \n, every other C0 control and DEL as \xNN (two upper-case
// hex digits), the backslash itself as \\; everything else, UTF-8 included, as it is.
std::string EscapeControls(std::string_view text);

}  // namespace vonnet::cli
