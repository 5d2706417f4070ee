// What is at a path, told without opening it, and a regular file read whole: so that a
// FIFO, a device or a folder is refused before anything could block on it or change it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vonnet::platform {

enum class FileKind { Missing, Regular, Folder, SymbolicLink, Other, Unknown };

// What an Other is, for the words that refuse it.
enum class SpecialKind { None, Device, Fifo, Socket };

struct FileStatus {
    FileKind kind = FileKind::Missing;
    SpecialKind special = SpecialKind::None;  // set when kind is Other
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t permissions = 0;  // the mode's permission bits (0777)
    int error = 0;                  // the system's error number when kind is Unknown

    // True when both name one existing file, whatever names led to it.
    bool SameFileAs(const FileStatus& other) const noexcept;
};

// Whether a final symbolic link of the path is looked through or is itself the answer.
enum class Links { Follow, DoNotFollow };

// Missing when nothing is there (or a folder on the way is missing); Unknown with the error
// when the system cannot tell (no permission to search a folder on the way).
FileStatus StatusOf(const std::string& path, Links links);

struct FileContent {
    std::vector<std::uint8_t> bytes;
    FileStatus status;  // of the file that was read
    int error = 0;      // 0 when the whole file was read
};

// The whole of a regular file. It is opened without blocking (a FIFO put under the name
// after a look does not hang) and refused with EINVAL unless it is a regular file, with
// EFBIG when it holds more than maxBytes (before any of it is read when its size says so).
FileContent ReadRegularFile(const std::string& path, std::size_t maxBytes);

// The system's text for an error number ("No space left on device").
std::string ErrorText(int error);

}  // namespace vonnet::platform
