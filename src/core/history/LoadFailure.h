// A failed history load: its code (HistoryCodes.h) and, beside it, what the user is told in
// words: why the file was refused, and where reading its XML stopped.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/ExceptionVNT.h"
#include "core/history/SectionsRead.h"

namespace vonnet {

enum class LoadProblem {
    None,     // the code says it all (the decoder failed, SETF is missing, ...)
    Missing,  // nothing at the path
    // Not a regular file: refused before anything could block on it or read it.
    Folder,
    Device,
    Fifo,
    Socket,
    NotRegular,
    LinkLoop,       // the path runs into a loop of symbolic links
    Unreadable,     // the system would not read it (systemError tells why)
    TooLarge,       // over history_limits::kMaxFileBytes
    PlainTooLarge,  // its plain form would be over history_limits::kMaxPlainBytes
};

class HistoryLoadError : public ExceptionVNT {
  public:
    // An empty message becomes the default one, string 2222 with the code.
    HistoryLoadError(std::int32_t code, std::string message, LoadProblem problem,
                     int systemError = 0, SectionsRead read = {});

    LoadProblem problem() const noexcept { return problem_; }
    int systemError() const noexcept { return systemError_; }
    // Where reading stopped, when the file's XML was read before the failure.
    const SectionsRead& sectionsRead() const noexcept { return read_; }

  private:
    LoadProblem problem_;
    int systemError_;
    SectionsRead read_;
};

}  // namespace vonnet
