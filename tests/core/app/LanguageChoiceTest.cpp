// The language of a run: VONNET_LANG over the user's module over the locale variables over
// the program's own module, in an installed tree of a temporary folder; the locale names as
// they are written in the environment, whether or not the system has such a locale.
#include "core/app/LanguageChoice.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/Startup.h"
#include "core/base/LanguageModule.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/platform/ProgramFile.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

const std::string kEnglishSource = VONNET_SOURCE_DIR "/resources/lang/en.lang";

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LanguageOfLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageOfLocaleTest, IsTheLeadingLanguageName) {
    EXPECT_EQ(LanguageOfLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

INSTANTIATE_TEST_SUITE_P(
    Names, LanguageOfLocaleTest,
    ::testing::Values(LocaleCase{"en_US.UTF-8", "en"}, LocaleCase{"en_GB", "en"},
                      LocaleCase{"en", "en"}, LocaleCase{"en@quot", "en"},
                      LocaleCase{"en.UTF-8", "en"}, LocaleCase{"ja_JP.UTF-8", "ja"},
                      LocaleCase{"ja_JP.eucJP", "ja"}, LocaleCase{"ja", "ja"},
                      LocaleCase{"ast_ES.UTF-8", "ast"}, LocaleCase{"de_DE@euro", "de"},
                      // Not a language name of the usual form.
                      LocaleCase{"C", ""}, LocaleCase{"C.UTF-8", ""}, LocaleCase{"POSIX", ""},
                      LocaleCase{"", ""}, LocaleCase{"english", ""}, LocaleCase{"EN_US", ""},
                      LocaleCase{"e", ""}, LocaleCase{"en-US", ""}, LocaleCase{"../en", ""},
                      LocaleCase{"en/../../x", ""}, LocaleCase{" en", ""}),
    [](const ::testing::TestParamInfo<LocaleCase>& param) {
        return "Case" + std::to_string(param.index);
    });

struct FolderCase {
    const char* name;
    const char* configHome;
    const char* home;
    const char* folder;
};

class UserConfigFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserConfigFolderTest, FollowsXdgConfigHomeThenHome) {
    LanguageEnvironment environment;
    environment.configHome = GetParam().configHome;
    environment.home = GetParam().home;
    EXPECT_EQ(UserConfigFolder(environment), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, UserConfigFolderTest,
    ::testing::Values(FolderCase{"ConfigHome", "/cfg", "/home/u", "/cfg/vonnet"},
                      FolderCase{"Home", "", "/home/u", "/home/u/.config/vonnet"},
                      // A relative XDG_CONFIG_HOME is not one.
                      FolderCase{"RelativeConfigHome", "cfg", "/home/u", "/home/u/.config/vonnet"},
                      FolderCase{"RelativeHome", "", "home", ""},
                      FolderCase{"Neither", "", "", ""}),
    [](const ::testing::TestParamInfo<FolderCase>& param) { return param.param.name; });

// Where a case puts the user's own module.
enum class UserModule { None, InConfigHome, UnderHome };

// What the choice must load.
enum class Table { BuiltIn, English, User, Program };

struct ChoiceCase {
    const char* name;
    const char* vonnetLang;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    UserModule user;
    bool programModule;  // vonnet.lang in the data folder
    LanguageSource source;
    Table table;
    bool englishInstalled = true;  // lang/en.lang in the data folder
    bool configHomeSet = true;     // XDG_CONFIG_HOME set (to a folder of the test's)
};

// <prefix>/bin/vonnet with <prefix>/share/vonnet/lang/en.lang, a home folder and a
// configuration folder beside them.
class ChooseLanguageTest : public ::testing::TestWithParam<ChoiceCase> {
  protected:
    void SetUp() override {
        for (const char* folder :
             {"bin", "share/vonnet/lang", "config/vonnet", "home/.config/vonnet"}) {
            std::filesystem::create_directories(root_.path() / folder);
        }
    }
    std::string Path(const char* relative) const { return (root_.path() / relative).string(); }
    static void Put(const std::string& path) { std::ofstream(path) << "2221\tx\n"; }

    test::TempDir root_;
};

TEST_P(ChooseLanguageTest, TakesTheFirstThatApplies) {
    const ChoiceCase& c = GetParam();
    const std::string english = Path("share/vonnet/lang/en.lang");
    const std::string program = Path("share/vonnet/vonnet.lang");
    const std::string inConfigHome = Path("config/vonnet/vonnet.lang");
    const std::string underHome = Path("home/.config/vonnet/vonnet.lang");
    if (c.englishInstalled) {
        Put(english);
    }
    if (c.programModule) {
        Put(program);
    }
    if (c.user == UserModule::InConfigHome) {
        Put(inConfigHome);
    } else if (c.user == UserModule::UnderHome) {
        Put(underHome);
    }
    LanguageEnvironment environment;
    environment.vonnetLang = c.vonnetLang;
    environment.lcAll = c.lcAll;
    environment.lcMessages = c.lcMessages;
    environment.lang = c.lang;
    environment.configHome = c.configHomeSet ? Path("config") : "";
    environment.home = Path("home");

    const LanguageChoice choice = ChooseLanguage(environment, SplitProgramPath(Path("bin/vonnet")));

    EXPECT_EQ(choice.source, c.source);
    switch (c.table) {
        case Table::BuiltIn:
            EXPECT_EQ(choice.modulePath, "");
            break;
        case Table::English:
            EXPECT_EQ(choice.modulePath, english);
            break;
        case Table::User:
            EXPECT_EQ(choice.modulePath,
                      c.user == UserModule::UnderHome ? underHome : inConfigHome);
            break;
        case Table::Program:
            EXPECT_EQ(choice.modulePath, program);
            break;
    }
}

using S = LanguageSource;
using U = UserModule;
using T = Table;

INSTANTIATE_TEST_SUITE_P(
    Rule, ChooseLanguageTest,
    ::testing::Values(
        ChoiceCase{"NothingSet", "", "", "", "", U::None, false, S::None, T::BuiltIn},
        // The locale alone, as people set it.
        ChoiceCase{"LangEnUsUtf8", "", "", "", "en_US.UTF-8", U::None, false, S::Locale,
                   T::English},
        ChoiceCase{"LangEnGb", "", "", "", "en_GB", U::None, false, S::Locale, T::English},
        ChoiceCase{"LangEn", "", "", "", "en", U::None, false, S::Locale, T::English},
        ChoiceCase{"LangJa", "", "", "", "ja_JP.UTF-8", U::None, false, S::Locale, T::BuiltIn},
        ChoiceCase{"LangC", "", "", "", "C", U::None, false, S::None, T::BuiltIn},
        ChoiceCase{"LangCUtf8", "", "", "", "C.UTF-8", U::None, false, S::None, T::BuiltIn},
        ChoiceCase{"LangPosix", "", "", "", "POSIX", U::None, false, S::None, T::BuiltIn},
        ChoiceCase{"LangWithoutModule", "", "", "", "de_DE.UTF-8", U::None, false, S::None,
                   T::BuiltIn},
        ChoiceCase{"EnglishNotInstalled", "", "", "", "en_US.UTF-8", U::None, false, S::None,
                   T::BuiltIn, false},
        // LC_ALL over LC_MESSAGES over LANG; one set to nothing counts as unset.
        ChoiceCase{"LcAllOverLcMessages", "", "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", U::None,
                   false, S::Locale, T::BuiltIn},
        ChoiceCase{"LcAllEnOverLangJa", "", "en_US.UTF-8", "", "ja_JP.UTF-8", U::None, false,
                   S::Locale, T::English},
        ChoiceCase{"LcMessagesOverLang", "", "", "en_GB.UTF-8", "ja_JP.UTF-8", U::None, false,
                   S::Locale, T::English},
        ChoiceCase{"LcMessagesJaOverLangEn", "", "", "ja_JP.UTF-8", "en_US.UTF-8", U::None, false,
                   S::Locale, T::BuiltIn},
        ChoiceCase{"LcAllCOverLangEn", "", "C", "", "en_US.UTF-8", U::None, false, S::None,
                   T::BuiltIn},
        // VONNET_LANG over everything.
        ChoiceCase{"VonnetLangEnOverLangJa", "en", "", "", "ja_JP.UTF-8", U::None, false,
                   S::Variable, T::English},
        ChoiceCase{"VonnetLangJaOverLcAllEn", "ja", "en_US.UTF-8", "", "", U::None, false,
                   S::Variable, T::BuiltIn},
        ChoiceCase{"VonnetLangJaOverUserModule", "ja", "", "", "", U::InConfigHome, false,
                   S::Variable, T::BuiltIn},
        ChoiceCase{"VonnetLangEnOverUserModule", "en", "", "", "", U::InConfigHome, false,
                   S::Variable, T::English},
        ChoiceCase{"VonnetLangAsALocaleName", "en_US.UTF-8", "", "", "ja_JP.UTF-8", U::None, false,
                   S::Variable, T::English},
        // A VONNET_LANG that names no table is passed over, not taken for Japanese.
        ChoiceCase{"VonnetLangWithoutModule", "de", "", "", "en_US.UTF-8", U::None, false,
                   S::Locale, T::English},
        ChoiceCase{"VonnetLangC", "C", "", "", "en_US.UTF-8", U::None, false, S::Locale,
                   T::English},
        ChoiceCase{"VonnetLangEnNotInstalled", "en", "", "", "", U::None, true, S::ProgramModule,
                   T::Program, false},
        // The user's own module over the locale, in XDG_CONFIG_HOME or else under HOME.
        ChoiceCase{"UserModuleOverLangEn", "", "", "", "en_US.UTF-8", U::InConfigHome, false,
                   S::UserModule, T::User},
        ChoiceCase{"UserModuleOverLangJa", "", "", "", "ja_JP.UTF-8", U::InConfigHome, false,
                   S::UserModule, T::User},
        ChoiceCase{"UserModuleUnderHome", "", "", "", "", U::UnderHome, false, S::UserModule,
                   T::User, true, false},
        // With XDG_CONFIG_HOME set, HOME/.config is not looked at.
        ChoiceCase{"UserModuleOnlyInTheFolderNamed", "", "", "", "en_US.UTF-8", U::UnderHome, false,
                   S::Locale, T::English},
        // The program's module last: where the locale names no language with a table.
        ChoiceCase{"ProgramModuleForC", "", "", "", "C", U::None, true, S::ProgramModule,
                   T::Program},
        ChoiceCase{"ProgramModuleWithoutLocale", "", "", "", "", U::None, true, S::ProgramModule,
                   T::Program},
        ChoiceCase{"ProgramModuleForAnotherLanguage", "", "", "", "de_DE.UTF-8", U::None, true,
                   S::ProgramModule, T::Program},
        ChoiceCase{"LocaleJaOverProgramModule", "", "", "", "ja_JP.UTF-8", U::None, true, S::Locale,
                   T::BuiltIn},
        ChoiceCase{"LocaleEnOverProgramModule", "", "", "", "en_US.UTF-8", U::None, true, S::Locale,
                   T::English}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) { return param.param.name; });

TEST(ChooseLanguage, AFolderNamedLikeAModuleIsNone) {
    const test::TempDir root;
    std::filesystem::create_directories(root.path() / "bin");
    std::filesystem::create_directories(root.path() / "share/vonnet/lang/en.lang");
    std::filesystem::create_directories(root.path() / "config/vonnet/vonnet.lang");
    LanguageEnvironment environment;
    environment.lang = "en_US.UTF-8";
    environment.configHome = (root.path() / "config").string();
    const LanguageChoice choice =
        ChooseLanguage(environment, SplitProgramPath((root.path() / "bin/vonnet").string()));
    EXPECT_EQ(choice.source, LanguageSource::None);
    EXPECT_EQ(choice.modulePath, "");
}

// The build tree lays out its data folder as an installed tree does: the test program in
// bin/ finds the English module in ../share/vonnet/lang, the same bytes as the source's.
TEST(ChooseLanguage, TheBuildTreeHasTheDataFolderOfAnInstalledTree) {
    const ProgramPathParts self = SplitProgramPath(platform::ProgramFilePath());
    const std::string module = DataFolderModule(self, "en");
    ASSERT_TRUE(std::filesystem::is_regular_file(module)) << module;
    EXPECT_EQ(std::filesystem::path(module).parent_path().parent_path(),
              std::filesystem::path(self.directory).parent_path() / "share" / "vonnet");
    const auto read = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(read(module), read(kEnglishSource));

    LanguageEnvironment english;
    english.lang = "en_US.UTF-8";
    EXPECT_EQ(ChooseLanguage(english, self).modulePath, module);
}

bool SystemHasLocale(const char* name) {
    const locale_t locale = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return false;
    }
    ::freelocale(locale);
    return true;
}

// Start-up loads what the rule chose, and sets the locale the chosen table names, so that
// the system's own texts are in the same language; a locale the system lacks is left out.
class StartUpLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(root_.path() / "bin");
        std::filesystem::create_directories(root_.path() / "share/vonnet/lang");
        std::filesystem::copy_file(kEnglishSource, root_.path() / "share/vonnet/lang/en.lang");
    }
    void TearDown() override {
        UninstallLanguageModule();
        std::setlocale(LC_ALL, "C");
    }
    ProgramPathParts Program() const {
        return SplitProgramPath((root_.path() / "bin/vonnet").string());
    }

    test::TempDir root_;
};

TEST_F(StartUpLanguageTest, AnEnglishLocaleLoadsTheEnglishModuleAndItsLocale) {
    LanguageEnvironment environment;
    environment.lang = "en_US.UTF-8";
    const ApplicationEnvironment started = StartApplication(Program(), environment);
    EXPECT_EQ(started.language.source, LanguageSource::Locale);
    EXPECT_TRUE(started.resourceModule.loaded);
    EXPECT_EQ(started.resourceModule.path, (root_.path() / "share/vonnet/lang/en.lang").string());
    EXPECT_EQ(LoadResString(ids::kWaitForBaseUnit),
              "Connect the unit to write the settings to by USB.");
    EXPECT_EQ(started.applicationName, "Vonnet");
    EXPECT_EQ(started.locale, SystemHasLocale("C.UTF-8") ? "C.UTF-8" : "");
}

TEST_F(StartUpLanguageTest, AJapaneseLocaleKeepsTheBuiltInTableAndAModuleOfBeforeGoes) {
    LanguageEnvironment english;
    english.vonnetLang = "en";
    ASSERT_TRUE(StartApplication(Program(), english).resourceModule.loaded);

    LanguageEnvironment japanese;
    japanese.lang = "ja_JP.UTF-8";
    const ApplicationEnvironment started = StartApplication(Program(), japanese);
    EXPECT_EQ(started.language.source, LanguageSource::Locale);
    EXPECT_FALSE(started.resourceModule.loaded);
    EXPECT_EQ(started.resourceModule.path, "");
    EXPECT_EQ(CurrentLanguageModule(), nullptr);
    EXPECT_EQ(LoadResString(ids::kWaitForBaseUnit), LoadBuiltInString(ids::kWaitForBaseUnit));
    EXPECT_EQ(started.locale, SystemHasLocale("ja_JP.UTF-8") ? "ja_JP.UTF-8" : "");
}

TEST_F(StartUpLanguageTest, AChosenModuleThatCannotBeReadLeavesTheBuiltInTable) {
    std::ofstream(root_.path() / "share/vonnet/lang/en.lang", std::ios::binary)
        << "2108\t\xFF\xFE\n";
    LanguageEnvironment environment;
    environment.lang = "en_US.UTF-8";
    const ApplicationEnvironment started = StartApplication(Program(), environment);
    EXPECT_EQ(started.language.source, LanguageSource::Locale);
    EXPECT_FALSE(started.resourceModule.loaded);
    EXPECT_EQ(LoadResString(ids::kWaitForBaseUnit), LoadBuiltInString(ids::kWaitForBaseUnit));
}

}  // namespace
}  // namespace vonnet
