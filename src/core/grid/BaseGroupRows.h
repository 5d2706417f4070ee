// What the base unit group factories share: reading a section's keys with absence as an
// answer, requiring a section, and filling a group with locked rows labelled from the
// string table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/grid/PropertyRows.h"

namespace vonnet {

class XmlNode;

// The section, or ExceptionVNT with the code and the default failure text when it is
// missing.
const XmlNode& RequireSection(const XmlNode* section, std::int32_t code);

// A key's text; none when the key is missing. The value of a password or key (see
// history/SecretKeys.h) never leaves here: it reads as the mask, so no row can show it.
std::optional<std::string> FindKeyText(const XmlNode& section, std::string_view key);
// The text, empty when the key is missing.
std::string KeyText(const XmlNode& section, std::string_view key);
// A key's leading decimal number (no digits give 0); none when the key is missing.
std::optional<std::int32_t> FindKeyInt(const XmlNode& section, std::string_view key);
// The number, 0 when the key is missing.
std::int32_t KeyInt(const XmlNode& section, std::string_view key);

// A group row being filled in order.
class GroupRows {
  public:
    explicit GroupRows(int labelId);

    // Appends MakeReadOnlyRow(label of labelId, value).
    void Add(int labelId, std::string value);
    // Appends a finished sub-group.
    void AddGroup(GroupRows sub);

    std::unique_ptr<PUPGPBase> Take() { return std::move(group_); }

  private:
    std::unique_ptr<PUPGPBase> group_;
};

}  // namespace vonnet
