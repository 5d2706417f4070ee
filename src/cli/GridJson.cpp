#include "cli/GridJson.h"

#include <unordered_map>
#include <utility>

namespace vonnet::cli {

namespace {

void WriteRows(const std::vector<std::unique_ptr<PUPGPBase>>& rows, const std::string& parentKey,
               std::ostream& out) {
    const std::vector<std::string> keys = RowKeys(rows, parentKey);
    out << '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PUPGPBase& row = *rows[i];
        if (i > 0) {
            out << ',';
        }
        out << "{\"key\":" << JsonQuoted(keys[i]) << ",\"label\":" << JsonQuoted(row.label());
        if (!row.IsGroup()) {
            out << ",\"value\":" << JsonQuoted(row.ValueText());
        }
        out << ",\"children\":";
        WriteRows(row.subRows(), keys[i], out);
        out << '}';
    }
    out << ']';
}

}  // namespace

std::vector<std::string> RowKeys(const std::vector<std::unique_ptr<PUPGPBase>>& rows,
                                 const std::string& parentKey) {
    std::unordered_map<int, int> uses;
    for (const auto& row : rows) {
        ++uses[row->labelId()];
    }
    std::unordered_map<int, int> seen;
    const std::string prefix = parentKey.empty() ? std::string() : parentKey + "/";
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows) {
        const int id = row->labelId();
        std::string key = prefix + std::to_string(id);
        if (uses[id] > 1) {
            key += "#" + std::to_string(++seen[id]);
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

void WriteGridRowsJson(const PUPropertyGridCtrl& grid, std::ostream& out) {
    WriteRows(grid.rows(), "", out);
    out << '\n';
}

}  // namespace vonnet::cli
