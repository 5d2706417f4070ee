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
    // The section's keys; empty when it was never written.
    const ParamMap& Section(std::string_view section) const;
    const Sections& sections() const noexcept { return sections_; }

  private:
    Sections sections_;
};

}  // namespace vonnet::emu
