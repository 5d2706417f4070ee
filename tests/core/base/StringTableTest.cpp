/*
 * Checks where a text comes from when it is asked for by number: the built-in table, or a language
 * module that replaces the table as a whole once installed. The installed module is state shared
 * by the whole process, so the fixture removes it after each test. Module files are written to a
 * temporary folder, installed by path or found by StartApplication, and then read back through
 * LoadResString. The last tests cover how a program path is split and the module's path derived
 * from it.
 */
#include "core/base/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/app/Startup.h"
#include "core/base/LanguageModule.h"
#include "core/base/ProgramPaths.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

class StringTableTest : public ::testing::Test {
  protected:
    // Without this a module installed by one test would still answer LoadResString in the next,
    // which may expect the built-in texts.
    void TearDown() override { UninstallLanguageModule(); }
    test::TempDir dir_;
};

TEST_F(StringTableTest, BuiltInTableIsSortedWithoutDuplicatesOrEmptyTexts) {
    const auto table = BuiltInStringTable();
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(
        std::is_sorted(table.begin(), table.end(),
                       [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));
    // Sorting alone lets equal neighbours through, as the comparison is strict; in a sorted table
    // any duplicates are adjacent, so this search finds them.
    EXPECT_EQ(
        std::adjacent_find(table.begin(), table.end(),
                           [](const StringEntry& a, const StringEntry& b) { return a.id == b.id; }),
        table.end());
    for (const StringEntry& entry : table) {
        EXPECT_NE(std::string(entry.text), "") << entry.id;
    }
}

// LoadResString returns the stored text with its %d unfilled, and an empty string for a number the
// table lacks, such as 1 or 99999.
TEST_F(StringTableTest, BuiltInTextsByIdentifier) {
    EXPECT_EQ(LoadResString(2221), "Vonnet");
    EXPECT_EQ(LoadResString(1028), "Ver.1.03");
    EXPECT_EQ(LoadResString(1029), "Japanese");
    EXPECT_EQ(LoadResString(2222), "失敗しました。(%d)");
    EXPECT_EQ(LoadResString(1011), "LX-900NW");
    EXPECT_EQ(LoadResString(2223), "ファイルが見つかりませんでした。");
    EXPECT_EQ(LoadResString(1), "");
    EXPECT_EQ(LoadResString(99999), "");
}

TEST_F(StringTableTest, ModuleReplacesEveryTextAndHasNoFallback) {
    const std::string path = dir_.Write("vonnet.lang",
                                        "# English\n"
                                        "2221\tVonnet EN\r\n"
                                        "2222\tFailed.\\n(%d) \\\\ \\x\n"
                                        "\n"
                                        "bad line\n"
                                        "12x\tnot an id\n"
                                        "2221\tVonnet (last wins)\n");
    const ResourceModule module = InstallLanguageModule(path);
    EXPECT_TRUE(module.loaded);
    EXPECT_EQ(module.path, path);
    EXPECT_EQ(LoadResString(2221), "Vonnet (last wins)");
    EXPECT_EQ(LoadResString(2222), "Failed.\n(%d) \\ \\x");
    EXPECT_EQ(LoadResString(1028), "");  // in the built-in table, but not in the module
    EXPECT_EQ(LoadBuiltInString(1028), "Ver.1.03");
}

TEST_F(StringTableTest, TextsAreCutTo511Characters) {
    std::string longText;
    for (int i = 0; i < 600; ++i)
        longText += "あ";
    InstallLanguageModule(dir_.Write("m.lang", "5\t" + longText + "\n"));
    const std::string text = LoadResString(5);
    // Each あ is one UTF-16 unit but three bytes, so 511 characters are 1533 bytes; a limit counted
    // in bytes would fail here.
    EXPECT_EQ(text.size(), 511u * 3);
    EXPECT_EQ(text, longText.substr(0, 511 * 3));
}

// The limit counts UTF-16 units: a character beyond the BMP takes two of them (and four
// bytes), every other character one.
TEST_F(StringTableTest, TheLimitCountsUtf16UnitsAtItsEdge) {
    const auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // Around the limit of 511 units: 510 letters and an emoji would make 512, so the emoji is
    // dropped whole and 510 remain. 256 emoji are also 512 units and keep 255, while 255 emoji and
    // one letter are exactly 511 and stay uncut.
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {repeat("a", 511), repeat("a", 511)},
        {repeat("a", 512), repeat("a", 511)},
        {repeat("a", 510) + "あ", repeat("a", 510) + "あ"},
        {repeat("a", 510) + "😀", repeat("a", 510)},
        {repeat("😀", 128), repeat("😀", 128)},
        {repeat("😀", 256), repeat("😀", 255)},
        {repeat("😀", 255) + "a", repeat("😀", 255) + "a"},
    };
    for (const auto& c : cases) {
        // Every round overwrites the same file and installs it again, so the new content must take
        // the place of the module already loaded.
        InstallLanguageModule(dir_.Write("m.lang", "5\t" + c.text + "\n"));
        EXPECT_EQ(LoadResString(5), c.kept) << c.text.size() << " bytes";
    }
}

TEST_F(StringTableTest, MissingOrForeignModuleLeavesTheBuiltInTable) {
    EXPECT_FALSE(InstallLanguageModule(dir_.File("none.lang")).loaded);
    EXPECT_EQ(LoadResString(2221), "Vonnet");
    // The bytes FF FE are not valid UTF-8, and that refuses the whole file, although its line has
    // a proper number and tab.
    EXPECT_FALSE(InstallLanguageModule(dir_.Write("bin.lang", "2221\t\xFF\xFE garbage\n")).loaded);
    EXPECT_EQ(LoadResString(2221), "Vonnet");
}

TEST_F(StringTableTest, StartUpFindsModuleAndHelpByTheProgramName) {
    dir_.Write("A.lang", "2221\tA module\n");
    // The empty LanguageEnvironment keeps the language variables of the machine running the test
    // out of the choice, leaving the module named after the program, A.lang beside A.exe. The help
    // path is derived the same way, though no A.chm was written.
    const ApplicationEnvironment env =
        StartApplication(SplitProgramPath(dir_.File("A.exe")), LanguageEnvironment{});
    EXPECT_TRUE(env.resourceModule.loaded);
    EXPECT_EQ(env.resourceModule.path, dir_.File("A.lang"));
    EXPECT_EQ(env.helpPath, dir_.File("A.chm"));
    EXPECT_EQ(env.applicationName, "Vonnet");  // read before the module is loaded
    EXPECT_EQ(LoadResString(2221), "A module");
}

TEST_F(StringTableTest, StartUpWithoutModuleKeepsTheBuiltInTitleTexts) {
    const ApplicationEnvironment env =
        StartApplication(SplitProgramPath(dir_.File("vonnet")), LanguageEnvironment{});
    EXPECT_FALSE(env.resourceModule.loaded);
    EXPECT_EQ(LoadResString(2221) + " " + LoadResString(1028), "Vonnet Ver.1.03");
}

struct PathCase {
    const char* path;
    const char* directory;
    const char* stem;
    const char* module;
};

class ProgramPathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProgramPathsTest, SplitsDirectoryAndStem) {
    const PathCase& c = GetParam();
    const ProgramPathParts parts = SplitProgramPath(c.path);
    EXPECT_EQ(parts.directory, c.directory);
    EXPECT_EQ(parts.stem, c.stem);
    EXPECT_EQ(LanguageModulePath(parts), c.module);
}

// Only the last extension is dropped, so prog.x.y has the stem prog.x, and the dot in the folder
// a.b is left alone. The module path always puts a slash after the directory, so a bare "vonnet"
// with no directory gives /vonnet.lang.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramPathsTest,
    ::testing::Values(
        PathCase{"/opt/tools/vonnet", "/opt/tools", "vonnet", "/opt/tools/vonnet.lang"},
        PathCase{"/opt/tools/Vonnet.exe", "/opt/tools", "Vonnet", "/opt/tools/Vonnet.lang"},
        PathCase{"/a.b/prog.x.y", "/a.b", "prog.x", "/a.b/prog.x.lang"},
        PathCase{"vonnet", "", "vonnet", "/vonnet.lang"}, PathCase{"", "", "", "/.lang"}),
    [](const ::testing::TestParamInfo<PathCase>& param) {
        // Test names may hold only letters, digits and underscores, which rules out the paths
        // themselves; the index is unique as well.
        return "Case" + std::to_string(param.index);
    });

}  // namespace
}  // namespace vonnet
