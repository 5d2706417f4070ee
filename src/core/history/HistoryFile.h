// A history file's bytes, read only from a regular file and only up to the size a history
// file may have: the loader's checks on the file itself, for every command that takes one.
#pragma once

#include <string>

#include "core/history/LoadFailure.h"
#include "core/platform/FileStatus.h"
#include "core/text/Bytes.h"

namespace vonnet {

struct HistoryFileBytes {
    Bytes bytes;
    LoadProblem problem = LoadProblem::None;  // None: bytes hold the whole file
    int systemError = 0;                      // for Unreadable
    platform::FileStatus status;              // of the file read (for a look at its identity)
};

// Opens the file without blocking and reads it only when it is a regular file of at most
// history_limits::kMaxFileBytes (told by its size before a byte is read); a device, a FIFO,
// a socket or a folder is refused at once.
HistoryFileBytes ReadHistoryFile(const std::string& path);

}  // namespace vonnet
