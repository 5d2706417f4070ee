/*
 * Exercises a file that lives in memory and has no name in a folder, yet can be opened by path
 * through /proc/self/fd. Write replaces the whole content, Read returns it under a size limit
 * together with an error number, and both see what others do through the path. The descriptor
 * belongs to one object, passes on with a move and closes with its last owner.
 */
#include "core/platform/MemoryFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace vonnet::platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(MemoryFile, IsReachedThroughItsDescriptorAndListedAsDeleted) {
    std::optional<MemoryFile> file = MemoryFile::Create("vonnet-test");
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->path().starts_with("/proc/self/fd/"));
    EXPECT_EQ(std::filesystem::read_symlink(file->path()).string(), "/memfd:vonnet-test (deleted)");
}

TEST(MemoryFile, WhatIsWrittenThroughItsPathIsReadBack) {
    std::optional<MemoryFile> file = MemoryFile::Create("vonnet-test");
    ASSERT_TRUE(file.has_value());
    // Longer than what follows, so a tail left over from it would show.
    ASSERT_EQ(file->Write(Bytes("first, longer content")), 0);
    {
        // As a library that takes paths writes it: opened again, truncated, written.
        std::ofstream out(file->path(), std::ios::binary | std::ios::trunc);
        out << "second";
    }
    const FileContent content = file->Read(100);
    EXPECT_EQ(content.error, 0);
    EXPECT_EQ(content.bytes, Bytes("second"));

    // One byte shorter than "second": without cutting the file to size it would read "thirdd".
    ASSERT_EQ(file->Write(Bytes("third")), 0);
    std::ifstream in(file->path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "third");
}

TEST(MemoryFile, MoreThanTheLimitIsRefusedBeforeReading) {
    std::optional<MemoryFile> file = MemoryFile::Create("vonnet-test");
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->Write(Bytes("12345")), 0);
    EXPECT_EQ(file->Read(5).bytes, Bytes("12345"));
    // Five bytes pass a limit of five and fail one of four.
    const FileContent over = file->Read(4);
    EXPECT_EQ(over.error, EFBIG);
    EXPECT_TRUE(over.bytes.empty());
}

TEST(MemoryFile, GoesWithItsOwnerAndMovesWithoutClosing) {
    std::optional<MemoryFile> file = MemoryFile::Create("vonnet-test");
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->Write(Bytes("kept")), 0);
    const std::string path = file->path();
    MemoryFile moved = std::move(*file);
    // Destroys the moved-from object, which must no longer close the descriptor.
    file.reset();
    EXPECT_EQ(moved.path(), path);
    EXPECT_EQ(moved.Read(10).bytes, Bytes("kept"));
    { MemoryFile gone = std::move(moved); }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace vonnet::platform
