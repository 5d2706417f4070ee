// Small histories built in memory for the base unit group factories, and a flat view of the
// rows a factory built.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/ExceptionVNT.h"
#include "core/grid/PropertyRows.h"
#include "core/history/SettingsHistory.h"

namespace vonnet::test {

using KeyValue = std::pair<std::string_view, std::string_view>;

// A history whose sections are added one by one, without a file.
class HistoryBuilder {
  public:
    HistoryBuilder() : history_(DecoderSettings{}) { history_.setName("HISTORY"); }

    HistoryBuilder& Section(std::string_view name, std::initializer_list<KeyValue> keys) {
        XmlNode& section = history_.AppendChild();
        section.setName(std::string(name));
        for (const KeyValue& key : keys) {
            XmlNode& element = section.AppendChild();
            element.setName(std::string(key.first));
            element.setText(std::string(key.second));
        }
        return *this;
    }

    // Appends a key to the first section of that name, which must exist.
    HistoryBuilder& Key(std::string_view section, std::string_view key, std::string_view value) {
        XmlNode* found = history_.FindChild(section);
        EXPECT_NE(found, nullptr) << section;
        if (found != nullptr) {
            XmlNode& element = found->AppendChild();
            element.setName(std::string(key));
            element.setText(std::string(value));
        }
        return *this;
    }

    const SettingsHistory& history() const { return history_; }

  private:
    SettingsHistory history_;
};

// One row of a group: its label and the text it shows; a sub-group shows as kSubGroup.
using Row = std::pair<std::string, std::string>;
inline constexpr std::string_view kSubGroup = "<group>";

// The direct sub-rows of a group, in order. Every value row must be a locked read-only
// text row drawn black.
inline std::vector<Row> RowsOf(const PUPGPBase& group) {
    std::vector<Row> rows;
    for (const auto& row : group.subRows()) {
        if (row->IsGroup()) {
            rows.emplace_back(row->label(), std::string(kSubGroup));
            continue;
        }
        EXPECT_TRUE(row->locked) << row->label();
        EXPECT_EQ(row->lockedValueColour, kBlack) << row->label();
        EXPECT_TRUE(std::holds_alternative<std::string>(row->value())) << row->label();
        rows.emplace_back(row->label(), row->ValueText());
    }
    return rows;
}

// Every label and value text below a row (the row included), at any depth.
inline void CollectTexts(const PUPGPBase& row, std::vector<std::string>& texts) {
    texts.push_back(row.label());
    texts.push_back(row.ValueText());
    for (const auto& sub : row.subRows()) {
        CollectTexts(*sub, texts);
    }
}

// The value of the first direct sub-row with that label; none marks a missing row.
inline std::string ValueOf(const PUPGPBase& group, std::string_view label) {
    for (const auto& row : group.subRows()) {
        if (row->label() == label) {
            return row->ValueText();
        }
    }
    return "<none>";
}

// Runs f and returns the ExceptionVNT's code, after checking its default message.
template <typename F>
std::int32_t FailureCode(F&& f) {
    try {
        f();
    } catch (const ExceptionVNT& e) {
        EXPECT_EQ(e.message(), FailureMessage(e.code()));
        return e.code();
    }
    ADD_FAILURE() << "no ExceptionVNT";
    return 0;
}

}  // namespace vonnet::test
