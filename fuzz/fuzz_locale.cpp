// Feeds arbitrary bytes to the choice of a run's language as the values of its variables
// (VONNET_LANG, LC_ALL, LC_MESSAGES, LANG, XDG_CONFIG_HOME, HOME, split at NUL bytes). A
// locale's language is a short lower-case name at its start, the module of a language never
// leaves the data folder's lang/, and with no module file anywhere the choice is the
// built-in table, made by the first variable that names Japanese.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/app/LanguageChoice.h"

namespace {

// A program whose folders hold nothing, so that no module is ever found.
constexpr char kProgram[] = "/nonexistent-vonnet-fuzz/bin/vonnet";

void CheckLanguageOf(std::string_view locale) {
    const std::string language = vonnet::LanguageOfLocale(locale);
    if (language.empty()) {
        return;
    }
    FUZZ_CHECK(language.size() >= 2 && language.size() <= 3);
    for (const char c : language) {
        FUZZ_CHECK(c >= 'a' && c <= 'z');
    }
    FUZZ_CHECK(locale.substr(0, language.size()) == language);
    const std::string_view rest = locale.substr(language.size());
    FUZZ_CHECK(rest.empty() || rest.front() == '_' || rest.front() == '.' || rest.front() == '@');

    const std::string module =
        vonnet::DataFolderModule(vonnet::SplitProgramPath(kProgram), language);
    FUZZ_CHECK(module == "/nonexistent-vonnet-fuzz/share/vonnet/lang/" + language + ".lang");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::string, 6> fields;
    std::size_t field = 0;
    for (const char c : input) {
        if (c == '\0') {
            if (++field == fields.size()) {
                break;
            }
        } else {
            fields[field] += c;
        }
    }
    vonnet::LanguageEnvironment environment;
    environment.vonnetLang = fields[0];
    environment.lcAll = fields[1];
    environment.lcMessages = fields[2];
    environment.lang = fields[3];
    environment.configHome = fields[4];
    environment.home = fields[5];

    for (const std::string& value : fields) {
        CheckLanguageOf(value);
    }

    const std::string messages = vonnet::MessagesLocale(environment);
    const std::string& expected = !fields[1].empty()   ? fields[1]
                                  : !fields[2].empty() ? fields[2]
                                                       : fields[3];
    FUZZ_CHECK(messages == expected);

    const std::string folder = vonnet::UserConfigFolder(environment);
    FUZZ_CHECK(folder.empty() ||
               (folder.front() == '/' && std::string_view(folder).ends_with("/vonnet")));

    const vonnet::LanguageChoice choice =
        vonnet::ChooseLanguage(environment, vonnet::SplitProgramPath(kProgram));
    FUZZ_CHECK(choice.modulePath.empty() ||
               (!folder.empty() && choice.modulePath.starts_with(folder)));
    if (choice.modulePath.empty()) {
        const vonnet::LanguageSource source =
            vonnet::LanguageOfLocale(fields[0]) == vonnet::kBuiltInLanguage
                ? vonnet::LanguageSource::Variable
            : vonnet::LanguageOfLocale(messages) == vonnet::kBuiltInLanguage
                ? vonnet::LanguageSource::Locale
                : vonnet::LanguageSource::None;
        FUZZ_CHECK(choice.source == source);
    }
    return 0;
}
