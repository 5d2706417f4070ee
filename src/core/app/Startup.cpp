#include "core/app/Startup.h"

#include <clocale>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/platform/ProgramFile.h"

namespace vonnet {

namespace {

std::string SetProgramLocale(bool builtInTable) {
    const std::string named = LoadResString(ids::kLocaleName);
    for (const std::string& name : {named, std::string(builtInTable ? "ja_JP.UTF-8" : "")}) {
        if (!name.empty() && std::setlocale(LC_ALL, name.c_str()) != nullptr) {
            return name;
        }
    }
    return {};
}

ResourceModule InstallChosenModule(const LanguageChoice& choice) {
    if (choice.modulePath.empty()) {
        // A module of an earlier start-up (tests start more than once) must not stay.
        UninstallLanguageModule();
        return {};
    }
    ResourceModule module = InstallLanguageModule(choice.modulePath);
    if (!module.loaded) {
        UninstallLanguageModule();
    }
    return module;
}

}  // namespace

ApplicationEnvironment StartApplication(const ProgramPathParts& program,
                                        const LanguageEnvironment& language) {
    ApplicationEnvironment environment;
    environment.applicationName = LoadBuiltInString(ids::kAppName);
    environment.language = ChooseLanguage(language, program);
    environment.resourceModule = InstallChosenModule(environment.language);
    environment.locale = SetProgramLocale(!environment.resourceModule.loaded);
    environment.helpPath = HelpFilePath(program);
    return environment;
}

ProgramPathParts RunningProgramAs(const std::string& stem) {
    ProgramPathParts parts = SplitProgramPath(platform::ProgramFilePath());
    parts.stem = stem;
    return parts;
}

}  // namespace vonnet
