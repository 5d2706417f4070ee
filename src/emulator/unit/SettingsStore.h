// The settings sections of an emulated unit: per section the keys and values as last
// written by its write command.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/protocol/ParamMap.h"

namespace vonnet::emu {

// The section a command writes or reads: the name without its W or R ("WUINF" → "UINF",
// "RSUCP" → "SUCP"), and "APNS" for EAPNS.
std::string SectionOfCommand(std::string_view command);

class SettingsStore {
  public:
    using Sections = std::map<std::string, ParamMap, std::less<>>;

    // Each entry replaces the key's earlier value; keys not written keep theirs.
    void Merge(std::string_view section, const ParamMap& entries);
    // Merge under the corrupt-store fault: the first entry (in key order) is kept with its
    // value changed, its last byte XOR 0x01 ("5" kept as "4", "abc" as "abb") and an empty
    // value as "0". The key kept changed; empty when there are no entries.
    std::string MergeSpoiled(std::string_view section, const ParamMap& entries);
    // The section's keys; empty when it was never written.
    const ParamMap& Section(std::string_view section) const;
    const Sections& sections() const noexcept { return sections_; }

  private:
    Sections sections_;
};

}  // namespace vonnet::emu
