// Which language a run shows its texts in: the built-in Japanese table or a language module,
// chosen from the variables start-up read and the module files that exist, whether or not
// the system has a locale of that language.
#pragma once

#include <string>
#include <string_view>

#include "core/app/ProgramEnvironment.h"
#include "core/base/ProgramPaths.h"

namespace vonnet {

// The language of the built-in table.
inline constexpr char kBuiltInLanguage[] = "ja";
// The data folder's modules, one per language: lang/en.lang.
inline constexpr char kLanguageModuleFolder[] = "lang";

// What decided the language, in the order they are asked.
enum class LanguageSource {
    Variable,       // VONNET_LANG names the built-in language or one with a module
    UserModule,     // $XDG_CONFIG_HOME/vonnet/<stem>.lang exists
    Locale,         // LC_ALL, LC_MESSAGES or LANG names such a language
    ProgramModule,  // <stem>.lang beside the program or in the data folder exists
    None,           // nothing did: the built-in table
};

struct LanguageChoice {
    LanguageSource source = LanguageSource::None;
    // The module to load; empty for the built-in table.
    std::string modulePath;
};

// The language a locale name gives: its first part, two or three lower-case letters
// ("en" for "en_US.UTF-8", "en_GB", "en@quot" and "en"). Empty for C, POSIX, C.UTF-8 and
// anything else that does not start with such a name.
std::string LanguageOfLocale(std::string_view locale);

// The locale the messages follow: the first of LC_ALL, LC_MESSAGES and LANG that is set to
// something; empty when none is.
std::string MessagesLocale(const LanguageEnvironment& environment);

// The user's own folder: $XDG_CONFIG_HOME/vonnet, else $HOME/.config/vonnet. A relative
// XDG_CONFIG_HOME counts as unset; empty when no full path is left.
std::string UserConfigFolder(const LanguageEnvironment& environment);

// The data folder's module of a language: <prefix>/share/vonnet/lang/<language>.lang; empty
// when the program's folder has no prefix.
std::string DataFolderModule(const ProgramPathParts& program, std::string_view language);

// In order, the first that applies:
//  1. VONNET_LANG: "ja" is the built-in table, another language the data folder's module of
//     it; a value that names neither (a language without a module, C) is passed over.
//  2. The user's module, $XDG_CONFIG_HOME/vonnet/<stem>.lang, when it exists.
//  3. The locale (MessagesLocale): Japanese is the built-in table, another language the
//     data folder's module of it when there is one.
//  4. The program's own module, <stem>.lang beside it or in the data folder.
// Otherwise the built-in table. A module is chosen because its file exists; one that
// cannot be read then leaves the built-in texts, as any unreadable module does.
LanguageChoice ChooseLanguage(const LanguageEnvironment& environment,
                              const ProgramPathParts& program);

}  // namespace vonnet
