// What the environment tells a program about its USB library, its language and where it
// keeps its record of writes, read once when the program starts and handed down to where
// the library is loaded, the language module chosen and the copy log written.
#pragma once

#include <string>

namespace vonnet {

// Names another USB library file, for a stand-in such as the emulator's (a full path).
inline constexpr char kCommLibraryEnvironment[] = "VONNET_COMM_LIBRARY";
// "1" writes every exchange with a unit to standard error.
inline constexpr char kTraceEnvironment[] = "VONNET_TRACE";
// The language of this program alone ("ja", "en"), over the locale and the user's module.
inline constexpr char kLanguageEnvironment[] = "VONNET_LANG";

// The variables the language is chosen by (core/app/LanguageChoice.h), each as it is set:
// empty when it is not set or set to nothing.
struct LanguageEnvironment {
    std::string vonnetLang;  // VONNET_LANG
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG
    std::string configHome;  // XDG_CONFIG_HOME
    std::string home;        // HOME
};

struct ProgramEnvironment {
    // VONNET_COMM_LIBRARY as it is set; empty when it is not set or set to nothing.
    std::string commLibrary;
    // VONNET_TRACE is exactly "1".
    bool trace = false;
    LanguageEnvironment language = {};
    // XDG_STATE_HOME as it is set (the copy log's folder, core/app/CopyLog.h; HOME is
    // language.home); empty when it is not set or set to nothing.
    std::string stateHome = {};
};

ProgramEnvironment ReadProgramEnvironment();

}  // namespace vonnet
