// A file written whole or not at all: the bytes go to a new file in the target's folder,
// reach the disk, and only then take the target's name, so that a failed or interrupted
// write never leaves a partial file or a damaged target. Nothing is ever written through a
// symbolic link, over something that is not a regular file, or over a file kept apart.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/platform/FileStatus.h"

namespace vonnet::platform {

struct AtomicWriteOptions {
    bool replace = false;  // an existing regular file at the target may be replaced
    FileStatus keepApart;  // a file that must never be the target (the input of a copy)
};

enum class WriteOutcome {
    Written,
    TargetExists,      // a file is there and replace is false
    TargetIsLink,      // a symbolic link is there (refused even with replace)
    TargetNotRegular,  // a folder, FIFO, device or socket is there
    TargetKeptApart,   // the target is the file of keepApart, under whatever name
    Failed,            // error says why; nothing was left behind
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Written;
    int error = 0;  // the system's error number when Failed
};

// What WriteFileAtomically would refuse at the target now, without writing anything;
// Written when it would go ahead.
WriteResult CheckWriteTarget(const std::string& path, const AtomicWriteOptions& options);

// Writes bytes as the file at path. The new file is created beside the target with the
// permissions of any new file (0666 less the umask) or, when it replaces one, those of the
// file it replaces. Without replace the name is taken only if it is still free at that
// moment; with it, the target is looked at again just before it is replaced.
WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                const AtomicWriteOptions& options);

}  // namespace vonnet::platform
