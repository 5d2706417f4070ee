// Lines added to the end of a file that several programs may write at once, and the private
// folder such a file lives in. Each line goes out with one write() on a descriptor opened
// for appending, so that the system puts it whole after whatever is there: two programs
// appending at the same time never interleave their lines (on a local file system; a
// network one may not keep that promise). Nothing is written through a symbolic link or
// into anything but a regular file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vonnet::platform {

enum class FolderOutcome {
    Ready,
    NotAFolder,  // something that is not a folder is at `path`
    IsLink,      // the folder itself is a symbolic link
    Failed,      // error says why `path` could not be made
};

struct FolderResult {
    FolderOutcome outcome = FolderOutcome::Ready;
    int error = 0;
    std::string path;  // the part of the path at fault
};

// The folder, made with permissions 0700 (less the umask) when it is missing, and each
// missing folder above it the same way. Folders already there are taken as they are; one
// above may be reached through a symbolic link, the folder itself may not.
FolderResult MakePrivateFolder(const std::string& folder);

enum class AppendOutcome {
    Appended,
    IsLink,      // the name is a symbolic link
    NotRegular,  // a folder, FIFO, device or socket is there
    Short,       // the system took only `written` bytes of them (a full disk)
    Failed,      // error says why; nothing was written
};

struct AppendResult {
    AppendOutcome outcome = AppendOutcome::Appended;
    int error = 0;
    std::size_t written = 0;
};

// Adds the bytes at the end of the file, created with permissions 0600 when it is missing,
// in a single write.
AppendResult AppendWhole(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace vonnet::platform
