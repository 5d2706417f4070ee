// How the command factories turn the keys of one history section into a command: a table of
// rules, one per key, saying how the key is read, what changes on the way to the setter and
// which failure a missing key or a refused value gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/history/SettingsHistory.h"
#include "core/history/XmlNode.h"
#include "core/recovery/ExceptionKey.h"

namespace vonnet::section_keys {

// What an integer key becomes before its setter sees it; no value leaves the key out.
using NumberChange = std::optional<std::int32_t> (*)(std::int32_t);

// One key of a section. Exactly one of the two setters is set: the key is read as text
// for the first, as a decimal integer for the second. The command class is the section
// class that declares the setters (CmdUINF for WUINF, ...).
template <typename Cmd>
struct KeyRule {
    std::string_view key;
    int (Cmd::*textSetter)(std::string_view) = nullptr;
    int (Cmd::*numberSetter)(std::int32_t) = nullptr;
    std::int32_t refusedCode = 0;
    // 0: an absent key is passed over; otherwise the failure of an absent key.
    std::int32_t missingCode = 0;
    NumberChange change = nullptr;
    // An empty text is not handed to the setter (it would refuse it).
    bool skipEmptyText = false;
};

template <typename Cmd>
constexpr KeyRule<Cmd> Text(std::string_view key, int (Cmd::*setter)(std::string_view),
                            std::int32_t refusedCode) {
    KeyRule<Cmd> rule;
    rule.key = key;
    rule.textSetter = setter;
    rule.refusedCode = refusedCode;
    return rule;
}

template <typename Cmd>
constexpr KeyRule<Cmd> Number(std::string_view key, int (Cmd::*setter)(std::int32_t),
                              std::int32_t refusedCode, NumberChange change = nullptr) {
    KeyRule<Cmd> rule;
    rule.key = key;
    rule.numberSetter = setter;
    rule.refusedCode = refusedCode;
    rule.change = change;
    return rule;
}

// The key must be in the section: its absence fails with missingCode.
template <typename Cmd>
constexpr KeyRule<Cmd> Required(KeyRule<Cmd> rule, std::int32_t missingCode) {
    rule.missingCode = missingCode;
    return rule;
}

// The text is stored only when it is not empty.
template <typename Cmd>
constexpr KeyRule<Cmd> UnlessEmpty(KeyRule<Cmd> rule) {
    rule.skipEmptyText = true;
    return rule;
}

// ROUTE 2 is a sending method the receiving model does not have: the key is left out and
// the unit keeps its own value.
inline std::optional<std::int32_t> LeaveOutTwo(std::int32_t value) {
    if (value == 2) {
        return std::nullopt;
    }
    return value;
}

// Applies the rules in their order; the first missing required key or refused value ends it
// with that rule's failure, an ExceptionKey naming the section (the node's name) and the key.
template <typename Cmd, std::size_t N>
void ApplyKeys(const XmlNode& section, std::type_identity_t<Cmd>& cmd,
               const std::array<KeyRule<Cmd>, N>& rules) {
    for (const KeyRule<Cmd>& rule : rules) {
        // Numbers are read from the same text, which is what a refusal shows.
        std::string text;
        if (!SettingsHistory::GetKeyText(section, rule.key, text)) {
            if (rule.missingCode != 0) {
                throw ExceptionKey(rule.missingCode, section.name(), rule.key, std::nullopt);
            }
            continue;
        }
        int result = 0;
        if (rule.textSetter != nullptr) {
            if (rule.skipEmptyText && text.empty()) {
                continue;
            }
            result = (cmd.*rule.textSetter)(text);
        } else {
            std::int32_t value = 0;
            SettingsHistory::GetKeyInt(section, rule.key, value);
            if (rule.change != nullptr) {
                const std::optional<std::int32_t> changed = rule.change(value);
                if (!changed.has_value()) {
                    continue;
                }
                value = *changed;
            }
            result = (cmd.*rule.numberSetter)(value);
        }
        if (result != 0) {
            throw ExceptionKey(rule.refusedCode, section.name(), rule.key, text);
        }
    }
}

}  // namespace vonnet::section_keys
