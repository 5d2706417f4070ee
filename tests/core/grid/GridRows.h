// Reading built rows back in the grid tests: a group's sub-rows as label and value pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/grid/PropertyRows.h"

namespace vonnet::test {

using RowList = std::vector<std::pair<std::string, std::string>>;

inline RowList RowsOf(const PUPGPBase& group) {
    RowList rows;
    for (const auto& row : group.subRows()) {
        rows.emplace_back(row->label(), row->ValueText());
    }
    return rows;
}

inline std::vector<std::string> LabelsOf(const std::vector<std::unique_ptr<PUPGPBase>>& rows) {
    std::vector<std::string> labels;
    for (const auto& row : rows) {
        labels.push_back(row->label());
    }
    return labels;
}

// The value of the first sub-row with the label; "<none>" when there is none.
inline std::string ValueOf(const PUPGPBase& group, const std::string& label) {
    for (const auto& row : group.subRows()) {
        if (row->label() == label)
            return row->ValueText();
    }
    return "<none>";
}

inline bool HasRow(const PUPGPBase& group, const std::string& label) {
    return ValueOf(group, label) != "<none>";
}

}  // namespace vonnet::test
