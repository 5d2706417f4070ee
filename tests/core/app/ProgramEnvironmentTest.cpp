// What a program takes from the environment when it starts: the USB library override, the
// trace switch and the language's variables, each read exactly as the documentation states.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/app/LanguageChoice.h"
#include "core/app/ProgramEnvironment.h"
#include "tests/support/ScopedUnsetEnv.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

struct EnvironmentCase {
    const char* name;
    std::optional<std::string> library;  // none: unset
    std::optional<std::string> trace;
    std::string commLibrary;
    bool traced;
};

class ProgramEnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(ProgramEnvironmentTest, IsReadAsDocumented) {
    const EnvironmentCase& c = GetParam();
    // The names as the documentation gives them.
    const test::ScopedUnsetEnv noLibrary("VONNET_COMM_LIBRARY");
    const test::ScopedUnsetEnv noTrace("VONNET_TRACE");
    std::optional<test::ScopedEnv> library;
    std::optional<test::ScopedEnv> trace;
    if (c.library) {
        library.emplace("VONNET_COMM_LIBRARY", *c.library);
    }
    if (c.trace) {
        trace.emplace("VONNET_TRACE", *c.trace);
    }
    const ProgramEnvironment environment = ReadProgramEnvironment();
    EXPECT_EQ(environment.commLibrary, c.commLibrary);
    EXPECT_EQ(environment.trace, c.traced);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, ProgramEnvironmentTest,
    ::testing::Values(EnvironmentCase{"NeitherSet", std::nullopt, std::nullopt, "", false},
                      EnvironmentCase{"FullPath", "/opt/emulator/libcomm.so", std::nullopt,
                                      "/opt/emulator/libcomm.so", false},
                      // Kept as it stands: loading refuses it and the command line says so.
                      EnvironmentCase{"RelativePath", "relative/libcomm.so", std::nullopt,
                                      "relative/libcomm.so", false},
                      EnvironmentCase{"EmptyIsUnset", "", std::nullopt, "", false},
                      EnvironmentCase{"TraceOne", std::nullopt, "1", "", true},
                      EnvironmentCase{"TraceZero", std::nullopt, "0", "", false},
                      EnvironmentCase{"TraceEmpty", std::nullopt, "", "", false},
                      EnvironmentCase{"TraceOnlyExactlyOne", std::nullopt, "1 ", "", false},
                      EnvironmentCase{"TraceNotYes", std::nullopt, "yes", "", false},
                      EnvironmentCase{"Both", "/usr/lib/vonnet/libvonnet-emu-comm.so", "1",
                                      "/usr/lib/vonnet/libvonnet-emu-comm.so", true}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& param) { return param.param.name; });

// The language's variables, each under its documented name; one set to nothing reads as
// unset, so that an empty LC_ALL leaves the choice to LC_MESSAGES and LANG.
TEST(ProgramEnvironmentLanguage, EveryVariableUnderItsName) {
    const test::ScopedEnv vonnetLang("VONNET_LANG", "en");
    const test::ScopedEnv lcAll("LC_ALL", "");
    const test::ScopedEnv lcMessages("LC_MESSAGES", "de_DE.UTF-8");
    const test::ScopedEnv lang("LANG", "ja_JP.UTF-8");
    const test::ScopedEnv configHome("XDG_CONFIG_HOME", "/home/u/cfg");
    const test::ScopedEnv home("HOME", "/home/u");
    const LanguageEnvironment language = ReadProgramEnvironment().language;
    EXPECT_EQ(language.vonnetLang, "en");
    EXPECT_EQ(language.lcAll, "");
    EXPECT_EQ(language.lcMessages, "de_DE.UTF-8");
    EXPECT_EQ(language.lang, "ja_JP.UTF-8");
    EXPECT_EQ(language.configHome, "/home/u/cfg");
    EXPECT_EQ(language.home, "/home/u");
    EXPECT_EQ(MessagesLocale(language), "de_DE.UTF-8");
}

TEST(ProgramEnvironmentLanguage, UnsetVariablesReadAsEmpty) {
    const test::ScopedUnsetEnv vonnetLang("VONNET_LANG");
    const test::ScopedUnsetEnv lcAll("LC_ALL");
    const test::ScopedUnsetEnv lcMessages("LC_MESSAGES");
    const test::ScopedEnv lang("LANG", "en_GB");
    const test::ScopedUnsetEnv configHome("XDG_CONFIG_HOME");
    const LanguageEnvironment language = ReadProgramEnvironment().language;
    EXPECT_EQ(language.vonnetLang, "");
    EXPECT_EQ(language.lcAll, "");
    EXPECT_EQ(language.lcMessages, "");
    EXPECT_EQ(language.configHome, "");
    EXPECT_EQ(MessagesLocale(language), "en_GB");
}

// The copy log's folder: XDG_STATE_HOME under its name, as it stands (CopyLogPath judges it).
TEST(ProgramEnvironmentState, StateHomeUnderItsName) {
    {
        const test::ScopedEnv stateHome("XDG_STATE_HOME", "/home/u/state");
        EXPECT_EQ(ReadProgramEnvironment().stateHome, "/home/u/state");
    }
    {
        const test::ScopedEnv stateHome("XDG_STATE_HOME", "relative/state");
        EXPECT_EQ(ReadProgramEnvironment().stateHome, "relative/state");
    }
    const test::ScopedUnsetEnv noStateHome("XDG_STATE_HOME");
    EXPECT_EQ(ReadProgramEnvironment().stateHome, "");
}

}  // namespace
}  // namespace vonnet
