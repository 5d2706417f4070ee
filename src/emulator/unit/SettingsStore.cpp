/*
 * Holds settings as sections of keys and values, where a merge creates the section if it is absent
 * and a lookup never does; the spoiled merge stores everything first and then alters one stored
 * value.
 */
#include "emulator/unit/SettingsStore.h"

namespace vonnet::emu {

std::string SectionOfCommand(std::string_view command) {
    if (command == "EAPNS") {
        return "APNS";
    }
    return std::string(command.empty() ? command : command.substr(1));
}

void SettingsStore::Merge(std::string_view section, const ParamMap& entries) {
    auto it = sections_.find(section);
    if (it == sections_.end()) {
        it = sections_.emplace(std::string(section), ParamMap{}).first;
    }
    for (const auto& [key, value] : entries) {
        it->second.insert_or_assign(key, value);
    }
}

std::string SettingsStore::MergeSpoiled(std::string_view section, const ParamMap& entries) {
    Merge(section, entries);
    if (entries.empty()) {
        return {};
    }
    const std::string& key = entries.begin()->first;
    // Neither lookup can miss, because Merge has just stored this key under this section.
    std::string& kept = sections_.find(section)->second.at(key);
    if (kept.empty()) {
        kept = "0";
    } else {
        kept.back() = static_cast<char>(kept.back() ^ 0x01);
    }
    return key;
}

const ParamMap& SettingsStore::Section(std::string_view section) const {
    // One static empty map serves unwritten sections, so the returned reference never points at a
    // temporary.
    static const ParamMap kEmpty;
    const auto it = sections_.find(section);
    return it == sections_.end() ? kEmpty : it->second;
}

}  // namespace vonnet::emu
