// vonnet-cli inspect: a history as the main window loads it, printed as text or JSON.
#pragma once

#include <ostream>
#include <string>

#include "cli/Command.h"

namespace vonnet {
class SettingsHistory;
}

namespace vonnet::cli {

// Adds `inspect FILE [--json]` to the program's command line.
AddedCommand AddInspectCommand(CLI::App& program);

// The loaded history, as inspect prints it.
void PrintHistoryText(const SettingsHistory& history, std::ostream& out);
void PrintHistoryJson(const SettingsHistory& history, const std::string& path, std::ostream& out);

}  // namespace vonnet::cli
