// vonnet-cli show: what the main window's settings list shows for a history, row by row,
// as text or JSON.
#pragma once

#include <ostream>
#include <string>

#include "cli/Command.h"

namespace vonnet {
class PUPropertyGridCtrl;
}

namespace vonnet::cli {

// Adds `show FILE [--json]` to the program's command line.
AddedCommand AddShowCommand(CLI::App& program);

// One row per line, two spaces of indent per level; a group row is its label alone, a
// value row its label, a tab and its value, both with their control characters escaped
// (EscapeControls), so that a row is always one line.
void PrintGridText(const PUPropertyGridCtrl& grid, std::ostream& out);
// An array of the top-level rows: {"key", "label", "value" (value rows only), "children"}
// (WriteGridRowsJson).
void PrintGridJson(const PUPropertyGridCtrl& grid, std::ostream& out);

}  // namespace vonnet::cli
