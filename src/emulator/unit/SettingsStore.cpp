/*
 * Maps a command name to its settings section and merges written keys into that section's map,
 * which readers then get by reference.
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

const ParamMap& SettingsStore::Section(std::string_view section) const {
    // One empty map shared by the calls keeps the returned reference valid when the section was
    // never written.
    static const ParamMap kEmpty;
    const auto it = sections_.find(section);
    return it == sections_.end() ? kEmpty : it->second;
}

}  // namespace vonnet::emu
