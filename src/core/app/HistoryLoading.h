// Loading a history for the user: the checks and messages of the main window, shared by
// the window and the command line.
#pragma once

#include <optional>
#include <string>

namespace vonnet {

class SettingsHistory;

// Loads the file into the history. None on success; otherwise the text the user is shown:
// string 2223, a line break and the path when there is no file at the path (the history is
// then unchanged), or string 2224 followed by "(%d)\n%s" with the failure code and the path.
std::optional<std::string> LoadHistoryForUser(SettingsHistory& history, const std::string& path);

}  // namespace vonnet
