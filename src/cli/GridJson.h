// The settings list as JSON for vonnet-cli show: each row with a key that names it the same
// whatever the language, its translated label, its value and the rows under it.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/JsonOutput.h"
#include "core/grid/PUPropertyGridCtrl.h"

namespace vonnet::cli {

// The key of each of these sibling rows below a parent keyed parentKey ("" at the top):
// the parent's key and "/" (none at the top), then the string identifier of the row's
// label, with "#n" (n from 1, in order) when that identifier labels more than one of the
// siblings, as the remote units under "子機設定" do. A label that is no text of the table
// has the identifier 0.
std::vector<std::string> RowKeys(const std::vector<std::unique_ptr<PUPGPBase>>& rows,
                                 const std::string& parentKey);

// [{"key", "label", "value" (value rows only), "children"}] for the top-level rows, on one
// line of out followed by a line break, as PrintJson prints. Written row by row: a tree of
// JSON values for the largest table would take twice the memory of the rows themselves.
void WriteGridRowsJson(const PUPropertyGridCtrl& grid, std::ostream& out);

}  // namespace vonnet::cli
