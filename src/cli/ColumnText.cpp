#include "cli/ColumnText.h"

#include <algorithm>

#include "cli/TextColumns.h"

namespace vonnet::cli {

namespace {

constexpr char kGap[] = "  ";

}  // namespace

std::string ColumnText(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], TextColumns(row[i]));
        }
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        std::size_t textEnd = 0;  // empty cells at the end leave no blanks behind
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                line += kGap;
            }
            line += row[i];
            if (!row[i].empty()) {
                textEnd = line.size();
            }
            line.append(widths[i] - TextColumns(row[i]), ' ');
        }
        line.resize(textEnd);
        text += line + "\n";
    }
    return text;
}

}  // namespace vonnet::cli
