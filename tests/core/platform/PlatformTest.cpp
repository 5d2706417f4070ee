/*
 * Checks three small services: a temporary file that lasts as long as its owner, shared libraries
 * loaded by absolute path alone, and the path of the running program. The temporary file tests set
 * TMPDIR before they call Create, as the folder is taken from there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/platform/ProgramFile.h"
#include "core/platform/SharedLibrary.h"
#include "core/platform/TempFile.h"
#include "tests/support/TempDir.h"

namespace vonnet::platform {
namespace {

TEST(ScopedTempFile, IsPrivateInTheUserTemporaryFolderAndGoesWithItsOwner) {
    test::TempDir dir;
    test::ScopedEnv tmp("TMPDIR", dir.path().string());
    std::string path;
    {
        auto file = ScopedTempFile::Create();
        ASSERT_TRUE(file.has_value());
        path = file->path();
        const std::filesystem::path p(path);
        EXPECT_EQ(p.parent_path(), dir.path());
        EXPECT_TRUE(p.filename().string().starts_with("tmp"));
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);

        // Both objects end with this block. The moved-from one must not remove the file early, and
        // the new owner must remove it.
        ScopedTempFile moved = std::move(*file);
        EXPECT_EQ(moved.path(), path);
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ScopedTempFile, NoneWhenTheFolderCannotTakeFiles) {
    test::ScopedEnv tmp("TMPDIR", "/nonexistent-vonnet-folder");
    EXPECT_FALSE(ScopedTempFile::Create().has_value());
}

TEST(SharedLibrary, LoadsOnlyByFullPath) {
    EXPECT_EQ(SharedLibrary::Open("libc.so.6"), nullptr);  // would go through the search path
    // Has a slash, so there is no search, but it would depend on the working directory.
    EXPECT_EQ(SharedLibrary::Open("./libc.so.6"), nullptr);
    EXPECT_EQ(SharedLibrary::Open(""), nullptr);
    EXPECT_EQ(SharedLibrary::Open("/nonexistent/libx.so"), nullptr);
}

TEST(ProgramFile, NamesTheRunningExecutable) {
    const std::string path = ProgramFilePath();
    // Tied to the name of the test executable; renaming that means changing this.
    EXPECT_EQ(std::filesystem::path(path).filename(), "platform_test");
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace vonnet::platform
