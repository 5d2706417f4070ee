// A table of texts laid out in columns for a terminal: each column as wide as its widest
// cell, counted in terminal columns (cli/TextColumns.h), so that Japanese texts line up.
#pragma once

#include <string>
#include <vector>

namespace vonnet::cli {

// The rows, each a line: cells padded with blanks to their column's width and two blanks
// apart, nothing after the last text of a line.
std::string ColumnText(const std::vector<std::vector<std::string>>& rows);

}  // namespace vonnet::cli
