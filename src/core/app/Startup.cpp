#include "core/app/Startup.h"

#include <clocale>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/platform/ProgramFile.h"

namespace vonnet {

namespace {

std::string SetProgramLocale() {
    for (const std::string& name :
         {LoadBuiltInString(ids::kLocaleName), std::string("ja_JP.UTF-8")}) {
        if (!name.empty() && std::setlocale(LC_ALL, name.c_str()) != nullptr) {
            return name;
        }
    }
    return {};
}

}  // namespace

ApplicationEnvironment StartApplication(const ProgramPathParts& program) {
    ApplicationEnvironment environment;
    environment.locale = SetProgramLocale();
    environment.applicationName = LoadBuiltInString(ids::kAppName);
    environment.resourceModule = InstallLanguageModule(LanguageModulePath(program));
    environment.helpPath = HelpFilePath(program);
    return environment;
}

ProgramPathParts RunningProgramAs(const std::string& stem) {
    ProgramPathParts parts = SplitProgramPath(platform::ProgramFilePath());
    parts.stem = stem;
    return parts;
}

}  // namespace vonnet
