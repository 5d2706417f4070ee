/*
 * Gives the row factories keyed access to a section and a builder that owns the group until Take
 * moves it out. The Find functions keep a missing key apart from an empty or zero value; the plain
 * ones build on them and drop that difference.
 */
#include "core/grid/BaseGroupRows.h"

#include <utility>

#include "core/base/ExceptionVNT.h"
#include "core/base/SecretKeys.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

const XmlNode& RequireSection(const XmlNode* section, std::int32_t code) {
    Require(section != nullptr, "", code);
    return *section;
}

std::optional<std::string> FindKeyText(const XmlNode& section, std::string_view key) {
    std::string text;
    if (!SettingsHistory::GetKeyText(section, key, text)) {
        return std::nullopt;
    }
    return std::string(Shown(key, text));
}

std::string KeyText(const XmlNode& section, std::string_view key) {
    return FindKeyText(section, key).value_or(std::string());
}

std::optional<std::int32_t> FindKeyInt(const XmlNode& section, std::string_view key) {
    std::int32_t value = 0;
    if (!SettingsHistory::GetKeyInt(section, key, value)) {
        return std::nullopt;
    }
    return value;
}

std::int32_t KeyInt(const XmlNode& section, std::string_view key) {
    return FindKeyInt(section, key).value_or(0);
}

GroupRows::GroupRows(int labelId) : group_(MakeGroupRow(labelId)) {}

void GroupRows::Add(int labelId, std::string value) {
    group_->AddSubItem(MakeReadOnlyRow(labelId, std::move(value)));
}

// Taking the row leaves sub empty, so a caller must add its children before passing the group
// here.
void GroupRows::AddGroup(GroupRows sub) {
    group_->AddSubItem(sub.Take());
}

}  // namespace vonnet
