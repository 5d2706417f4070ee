// vonnet-cli show: what the main window's settings list shows for a history, row by row,
// as text or JSON.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vonnet {
class PUPropertyGridCtrl;
}

namespace vonnet::cli {

int RunShow(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// One row per line, two spaces of indent per level; a group row is its label alone, a
// value row its label, a tab and its value.
void PrintGridText(const PUPropertyGridCtrl& grid, std::ostream& out);
// An array of the top-level rows: {"label", "value" (value rows only), "children"}.
void PrintGridJson(const PUPropertyGridCtrl& grid, std::ostream& out);

}  // namespace vonnet::cli
