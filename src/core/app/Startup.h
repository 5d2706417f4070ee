// What every program does before its first text is shown: the process locale, the
// application name, the language module and the help path, all found by the program's name.
#pragma once

#include <string>

#include "core/base/LanguageModule.h"
#include "core/base/ProgramPaths.h"

namespace vonnet {

struct ApplicationEnvironment {
    std::string locale;           // the locale that was set; empty when none could be
    std::string applicationName;  // caption of every application message box
    ResourceModule resourceModule;
    std::string helpPath;
};

// Start-up in order: the locale named by string 1029 (where the system has no locale of
// that name, "ja_JP.UTF-8" when installed, else the locale is left alone), the application
// name from string 2221 (both from the built-in table, before any module is loaded), the
// language module stem + ".lang" and the help path stem + ".chm" beside the program.
ApplicationEnvironment StartApplication(const ProgramPathParts& program);

// The parts of the running program, with the stem replaced: vonnet-cli uses the language
// module and help file of the desktop program beside it.
ProgramPathParts RunningProgramAs(const std::string& stem);

}  // namespace vonnet
