#include "core/app/HistoryLoading.h"

#include <filesystem>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

std::optional<std::string> LoadHistoryForUser(SettingsHistory& history, const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return LoadResString(ids::kFileNotFound) + "\n" + path;
    }
    const std::int32_t code = history.TryLoad(path);
    if (code == 0) {
        return std::nullopt;
    }
    return LoadResString(ids::kHistoryLoadFailed) +
           FormatText("(%d)\n%s", {std::int64_t{code}, std::string_view(path)});
}

}  // namespace vonnet
