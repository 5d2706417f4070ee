// vonnet-cli inspect: a history as the main window loads it, printed as text or JSON.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vonnet {
class SettingsHistory;
}

namespace vonnet::cli {

int RunInspect(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The loaded history, as inspect prints it.
void PrintHistoryText(const SettingsHistory& history, std::ostream& out);
void PrintHistoryJson(const SettingsHistory& history, const std::string& path, std::ostream& out);

}  // namespace vonnet::cli
