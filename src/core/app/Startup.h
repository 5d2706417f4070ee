// What every program does before its first text is shown: the language module chosen from
// the environment, the process locale that goes with it, the application name and the help
// path, all found by the program's name.
#pragma once

#include <string>

#include "core/app/LanguageChoice.h"
#include "core/app/ProgramEnvironment.h"
#include "core/base/LanguageModule.h"
#include "core/base/ProgramPaths.h"

namespace vonnet {

struct ApplicationEnvironment {
    std::string locale;             // the locale that was set; empty when none could be
    std::string applicationName;    // caption of every application message box
    LanguageChoice language;        // what chose the texts
    ResourceModule resourceModule;  // the chosen module; an empty path for the built-in table
    std::string helpPath;
};

// Start-up in order: the application name from string 2221 of the built-in table (a module
// cannot rename the program); the language (ChooseLanguage) and its module; the locale named
// by string 1029 of the table now in use, so that the system's own messages (an error
// number's text) are in the same language, with "ja_JP.UTF-8" after it for the built-in
// table; where the system has no such locale it is left alone. Then the help path, stem +
// ".chm" beside the program or in the data folder.
ApplicationEnvironment StartApplication(const ProgramPathParts& program,
                                        const LanguageEnvironment& language);

// The parts of the running program, with the stem replaced: vonnet-cli uses the language
// module and help file of the desktop program beside it.
ProgramPathParts RunningProgramAs(const std::string& stem);

}  // namespace vonnet
