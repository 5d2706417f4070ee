/*
 * Decides which language module, if any, a run should load. ChooseLanguage asks its sources in a
 * fixed order and returns at the first that applies. The variable and the locale are reduced to a
 * language by LanguageOfLocale and matched by ChooseByLanguage, while the other two sources only
 * need their file to exist. Only the kind of a file is looked at, not its contents.
 */
#include "core/app/LanguageChoice.h"

#include "core/platform/FileStatus.h"

namespace vonnet {

namespace {

// Links are followed, so a link to a regular file counts. An empty path, as from a program folder
// without a prefix, is refused before the file system is asked.
bool IsRegularFile(const std::string& path) {
    return !path.empty() &&
           platform::StatusOf(path, platform::Links::Follow).kind == platform::FileKind::Regular;
}

bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// The built-in table, or the data folder's module of the language when it exists; none
// (not chosen) for a language without either.
bool ChooseByLanguage(const std::string& language, const ProgramPathParts& program,
                      LanguageSource source, LanguageChoice& choice) {
    // Without this an empty language would go on to look for a module named just ".lang".
    if (language.empty()) {
        return false;
    }
    if (language == kBuiltInLanguage) {
        choice = {source, {}};
        return true;
    }
    std::string module = DataFolderModule(program, language);
    if (!IsRegularFile(module)) {
        return false;
    }
    choice = {source, std::move(module)};
    return true;
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    std::size_t length = 0;
    while (length < locale.size() && IsLowerLetter(locale[length])) {
        ++length;
    }
    // What may follow the language: the territory, the code set or the modifier. Anything
    // else ("english", "C", "../x") is not a locale name of the usual form.
    const bool ends = length == locale.size() || locale[length] == '_' || locale[length] == '.' ||
                      locale[length] == '@';
    // "en_US.UTF-8" stops at 2 on '_' and passes; "english" reaches its end at 7 and is too long;
    // "C.UTF-8" and "../x" stop at 0. What passes is two or three letters a to z, so it adds no
    // separator to the path built from it.
    if (length < 2 || length > 3 || !ends) {
        return {};
    }
    return std::string(locale.substr(0, length));
}

std::string MessagesLocale(const LanguageEnvironment& environment) {
    for (const std::string* value :
         {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
        if (!value->empty()) {
            return *value;
        }
    }
    return {};
}

std::string UserConfigFolder(const LanguageEnvironment& environment) {
    // An empty value fails this test too, so unset and relative are handled alike.
    if (environment.configHome.starts_with('/')) {
        return environment.configHome + "/vonnet";
    }
    if (environment.home.starts_with('/')) {
        return environment.home + "/.config/vonnet";
    }
    return {};
}

std::string DataFolderModule(const ProgramPathParts& program, std::string_view language) {
    return InstalledFile(
        program.directory, kInstalledDataFolder,
        std::string(kLanguageModuleFolder) + "/" + std::string(language) + ".lang");
}

LanguageChoice ChooseLanguage(const LanguageEnvironment& environment,
                              const ProgramPathParts& program) {
    // ChooseByLanguage writes to this only when it returns true, so a failed first try leaves
    // nothing behind for the second.
    LanguageChoice choice;
    if (ChooseByLanguage(LanguageOfLocale(environment.vonnetLang), program,
                         LanguageSource::Variable, choice)) {
        return choice;
    }
    if (const std::string folder = UserConfigFolder(environment); !folder.empty()) {
        // This module is named after the program, not after a language.
        std::string module = folder + "/" + program.stem + ".lang";
        if (IsRegularFile(module)) {
            return {LanguageSource::UserModule, std::move(module)};
        }
    }
    if (ChooseByLanguage(LanguageOfLocale(MessagesLocale(environment)), program,
                         LanguageSource::Locale, choice)) {
        return choice;
    }
    if (std::string module = LanguageModulePath(program); IsRegularFile(module)) {
        return {LanguageSource::ProgramModule, std::move(module)};
    }
    return {};
}

}  // namespace vonnet
