#include "gui/app/HelpFile.h"

#include <filesystem>
#include <system_error>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "gui/common/Prompter.h"

namespace vonnet::gui {

HelpOutcome OpenHelpFile(Prompter& prompter, QWidget* parent, const std::string& helpPath,
                         const std::string& applicationName) {
    std::error_code error;
    // A folder of that name is no help file either; the desktop would open a file browser.
    if (helpPath.empty() || !std::filesystem::is_regular_file(helpPath, error)) {
        prompter.MessageBox(parent, LoadResString(ids::kHelpMissing) + "\n" + helpPath,
                            applicationName, kStyleIconExclamation);
        return HelpOutcome::Missing;
    }
    if (!prompter.OpenWithDesktop(helpPath)) {
        prompter.MessageBox(parent, LoadResString(ids::kHelpNotShown) + "\n" + helpPath,
                            applicationName, kStyleIconExclamation);
        return HelpOutcome::NotShown;
    }
    return HelpOutcome::Opened;
}

}  // namespace vonnet::gui
