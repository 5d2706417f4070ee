/*
 * Checks that a path exists, tries to load it and turns either failure into the text to show.
 */
#include "app/HistoryLoading.h"

#include <filesystem>

#include "app/StringTable.h"
#include "history/SettingsHistory.h"
#include "text/Format.h"

namespace vonnet {

std::optional<std::string> LoadHistoryForUser(SettingsHistory& history, const std::string& path) {
    std::error_code error;
    // The error_code overload answers false for a path that cannot be examined instead of
    // throwing, so that path is reported as missing.
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return LoadResString(2223) + "\n" + path;
    }
    const std::int32_t code = history.TryLoad(path);
    if (code == 0) {
        return std::nullopt;
    }
    return LoadResString(2224) +
           FormatText("(%d)\n%s", {std::int64_t{code}, std::string_view(path)});
}

}  // namespace vonnet
