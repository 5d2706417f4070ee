// Loading a history for the user: the checks and messages of the main window, shared by
// the window and the command line.
#pragma once

#include <optional>
#include <string>

namespace vonnet {

class SettingsHistory;
struct SectionsRead;

// Loads the file into the history. None on success; otherwise the text the user is shown:
// string 2223, a line break and the path when there is no file at the path (the history is
// then unchanged), or string 2224 followed by "(%d)\n%s" with the failure code and the path,
// then, each on a line of its own, why the file was refused (not a regular file, too large,
// a loop of links, what the system said) and where reading its XML stopped, when the
// failure has such a cause.
std::optional<std::string> LoadHistoryForUser(SettingsHistory& history, const std::string& path);

// For a history that loaded although its file ends in an error: where reading stopped (the
// last section read, the first not read), why when the cause was a limit of the reader, and
// that what came before was loaded. None when the whole file was read.
std::optional<std::string> PartialReadNote(const SettingsHistory& history);

// Where reading stopped and why, one line each; empty when it did not stop early.
std::string SectionsReadText(const SectionsRead& read);

}  // namespace vonnet
