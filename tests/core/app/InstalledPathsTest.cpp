// The second place of every "beside the program" lookup: the installed tree's data and
// library folders, found from the program's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/Startup.h"
#include "core/base/LanguageModule.h"
#include "core/base/ProgramPaths.h"
#include "core/base/StringTable.h"
#include "core/history/DecoderSettings.h"
#include "core/protocol/CommLibrarySettings.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

// One row: the program's folder, the installed folder relative to the prefix, and the path
// expected for a file called "file". An empty expected path means there is no second place to
// look.
struct InstalledFileCase {
    const char* programDirectory;
    const char* folder;
    const char* expected;
};

class InstalledFileTest : public ::testing::TestWithParam<InstalledFileCase> {};

// The last part of the program's folder gives way to the installed folder: "/usr/bin" becomes
// "/usr", then "/usr/share/vonnet/file". The test creates none of these folders, so the answer has
// to come from the path text alone.
TEST_P(InstalledFileTest, IsTheFolderAboveTheProgramsPlusTheInstalledFolder) {
    const InstalledFileCase& c = GetParam();
    EXPECT_EQ(InstalledFile(c.programDirectory, c.folder, "file"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InstalledFileTest,
    ::testing::Values(
        InstalledFileCase{"/usr/bin", kInstalledDataFolder, "/usr/share/vonnet/file"},
        InstalledFileCase{"/usr/local/bin", kInstalledLibraryFolder, "/usr/local/lib/vonnet/file"},
        InstalledFileCase{"/opt/vonnet/bin", kInstalledDataFolder, "/opt/vonnet/share/vonnet/file"},
        // Not named bin: still the folder above.
        InstalledFileCase{"/home/u/tools", kInstalledLibraryFolder, "/home/u/lib/vonnet/file"},
        InstalledFileCase{"/bin", kInstalledDataFolder, "/share/vonnet/file"},
        // Nothing a full path can name: no second place at all.
        InstalledFileCase{"", kInstalledDataFolder, ""},
        InstalledFileCase{"bin", kInstalledLibraryFolder, ""}),
    [](const ::testing::TestParamInfo<InstalledFileCase>& param) {
        // Test names may hold only letters, digits and underscores and must be unique, so the
        // row's index is used, not its path.
        return "Case" + std::to_string(param.index);
    });

TEST(FirstExistingFile, TakesTheFirstThatExistsElseTheFirstGiven) {
    const test::TempDir dir;
    // Only b and c are written; a stays a bare path and stands for a missing candidate.
    const std::string a = dir.File("a");
    const std::string b = dir.Write("b", "x");
    const std::string c = dir.Write("c", "x");
    EXPECT_EQ(FirstExistingFile({a, b, c}), b);
    EXPECT_EQ(FirstExistingFile({c, b}), c);
    EXPECT_EQ(FirstExistingFile({a, dir.File("d")}), a);
    // An empty candidate, which InstalledFile gives when there is no second place, is skipped even
    // as the fallback: a does not exist, yet it is returned instead of "".
    EXPECT_EQ(FirstExistingFile({"", a}), a);
    EXPECT_EQ(FirstExistingFile({"", b}), b);
    EXPECT_EQ(FirstExistingFile({}), "");
    // A folder of that name is not the file.
    std::filesystem::create_directory(dir.File("e"));
    EXPECT_EQ(FirstExistingFile({dir.File("e"), b}), b);
}

// An installed tree in a temporary folder: <prefix>/bin/vonnet, with the data and library
// folders empty until a test puts a file there.
class InstalledTreeTest : public ::testing::Test {
  protected:
    // The installed folders are nested, so their parents are created too. Put depends on this: an
    // ofstream makes no folders, and its failure to open would go unnoticed there.
    void SetUp() override {
        for (const char* folder : {"bin", kInstalledDataFolder, kInstalledLibraryFolder}) {
            std::filesystem::create_directories(prefix_.path() / folder);
        }
    }
    // StartApplication installs a module for the whole process; without this its texts would still
    // answer LoadResString in the next test.
    void TearDown() override { UninstallLanguageModule(); }

    std::string Bin(const std::string& name) const { return Under("bin", name); }
    std::string Data(const std::string& name) const { return Under(kInstalledDataFolder, name); }
    std::string Lib(const std::string& name) const { return Under(kInstalledLibraryFolder, name); }
    // Binary mode keeps bytes such as \xFF and line ends unchanged. The stream is a temporary that
    // closes at the end of its statement, so the content is written before the path goes back to
    // the caller. An existing file is replaced.
    static std::string Put(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // No test creates the program file itself; the lookups need only its folder and stem.
    ProgramPathParts Program() const { return SplitProgramPath(Bin("vonnet")); }

  private:
    std::string Under(const char* folder, const std::string& name) const {
        return (prefix_.path() / folder / name).string();
    }
    // googletest builds a new fixture object for each test, so a file put by one test is not there
    // for the next.
    test::TempDir prefix_;
};

TEST_F(InstalledTreeTest, LanguageModuleFromTheDataFolderWhenNoneIsBesideTheProgram) {
    EXPECT_EQ(LanguageModulePath(Program()), Bin("vonnet.lang"));  // neither: as before

    Put(Data("vonnet.lang"), "2221\tInstalled\n");
    EXPECT_EQ(LanguageModulePath(Program()), Data("vonnet.lang"));
    const ApplicationEnvironment env = StartApplication(Program(), LanguageEnvironment{});
    EXPECT_TRUE(env.resourceModule.loaded);
    EXPECT_EQ(env.resourceModule.path, Data("vonnet.lang"));
    EXPECT_EQ(LoadResString(2221), "Installed");
    // Only the module named after the program counts, not another language's file.
    EXPECT_EQ(LanguageModulePath(SplitProgramPath(Bin("other"))), Bin("other.lang"));
}

TEST_F(InstalledTreeTest, TheModuleBesideTheProgramComesFirst) {
    Put(Data("vonnet.lang"), "2221\tInstalled\n");
    Put(Bin("vonnet.lang"), "2221\tBeside\n");
    const ApplicationEnvironment env = StartApplication(Program(), LanguageEnvironment{});
    EXPECT_EQ(env.resourceModule.path, Bin("vonnet.lang"));
    EXPECT_EQ(LoadResString(2221), "Beside");
}

TEST_F(InstalledTreeTest, AnUnreadableModuleBesideTheProgramIsNotPassedOver) {
    // The first place that has the file decides; a broken one leaves the built-in texts.
    Put(Data("vonnet.lang"), "2221\tInstalled\n");
    Put(Bin("vonnet.lang"), "2221\t\xFF\xFE\n");
    const ApplicationEnvironment env = StartApplication(Program(), LanguageEnvironment{});
    EXPECT_FALSE(env.resourceModule.loaded);
    EXPECT_EQ(env.resourceModule.path, Bin("vonnet.lang"));
    EXPECT_EQ(LoadResString(2221), "Vonnet");
}

TEST_F(InstalledTreeTest, HelpFileFromTheDataFolderWhenNoneIsBesideTheProgram) {
    EXPECT_EQ(HelpFilePath(Program()), Bin("vonnet.chm"));
    Put(Data("vonnet.chm"), "help");
    EXPECT_EQ(HelpFilePath(Program()), Data("vonnet.chm"));
    EXPECT_EQ(StartApplication(Program(), LanguageEnvironment{}).helpPath, Data("vonnet.chm"));
    Put(Bin("vonnet.chm"), "help");
    EXPECT_EQ(HelpFilePath(Program()), Bin("vonnet.chm"));
}

TEST_F(InstalledTreeTest, DecodingLibraryFromTheLibraryFolderWhenNoneIsBesideTheProgram) {
    const std::string bin = Program().directory;
    EXPECT_EQ(DefaultDecoderSettings(bin).libraryPath, Bin(kDecoderLibraryFileName));
    // An empty file is enough, since the choice depends on the file being there and not on its
    // content.
    Put(Lib(kDecoderLibraryFileName), "");
    EXPECT_EQ(DefaultDecoderSettings(bin).libraryPath, Lib(kDecoderLibraryFileName));
    // The data folder is not a library folder.
    Put(Data(kDecoderLibraryFileName), "");
    EXPECT_EQ(DefaultDecoderSettings(bin).libraryPath, Lib(kDecoderLibraryFileName));
    Put(Bin(kDecoderLibraryFileName), "");
    EXPECT_EQ(DefaultDecoderSettings(bin).libraryPath, Bin(kDecoderLibraryFileName));
}

TEST_F(InstalledTreeTest, CommLibraryFromTheLibraryFolderAfterTheEnvironmentAndTheProgram) {
    const std::string program = Bin("vonnet");
    EXPECT_EQ(CommLibraryPathFor(program, ""), Bin(kCommLibraryFileName));
    Put(Lib(kCommLibraryFileName), "");
    EXPECT_EQ(CommLibraryPathFor(program, ""), Lib(kCommLibraryFileName));
    // VONNET_COMM_LIBRARY, as the program read it, comes first.
    EXPECT_EQ(CommLibraryPathFor(program, "/opt/emulator/libcomm.so"), "/opt/emulator/libcomm.so");
    Put(Bin(kCommLibraryFileName), "");
    EXPECT_EQ(CommLibraryPathFor(program, ""), Bin(kCommLibraryFileName));
    EXPECT_EQ(CommLibraryPathFor(program, "/opt/emulator/libcomm.so"), "/opt/emulator/libcomm.so");
    EXPECT_EQ(CommLibraryPathFor("vonnet", ""), "");
}

}  // namespace
}  // namespace vonnet
