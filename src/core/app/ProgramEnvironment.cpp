/*
 * Copies the environment variables a program uses into one structure of its own strings, so later
 * code needs no getenv.
 */
#include "core/app/ProgramEnvironment.h"

#include <cstdlib>
#include <string_view>

namespace vonnet {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string must not be built from null;
    // unset and empty therefore look the same to callers.
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

ProgramEnvironment ReadProgramEnvironment() {
    ProgramEnvironment environment;
    environment.commLibrary = Variable(kCommLibraryEnvironment);
    const char* trace = std::getenv(kTraceEnvironment);
    environment.trace = trace != nullptr && std::string_view(trace) == "1";
    LanguageEnvironment& language = environment.language;
    language.vonnetLang = Variable(kLanguageEnvironment);
    language.lcAll = Variable("LC_ALL");
    language.lcMessages = Variable("LC_MESSAGES");
    language.lang = Variable("LANG");
    language.configHome = Variable("XDG_CONFIG_HOME");
    language.home = Variable("HOME");
    environment.stateHome = Variable("XDG_STATE_HOME");
    return environment;
}

}  // namespace vonnet
