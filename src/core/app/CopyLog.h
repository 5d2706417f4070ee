// The copy log: every write to a unit, from the window or the command line, as one line of
// JSON (the record of core/app/CopyRecord.h) at the end of one file of the user's, so that
// a technician can see afterwards which unit got which history, when, and how it ended.
//
// Writing never fails the write it records: what goes wrong comes back as a warning for
// the user. Reading takes a log of any length line by line; a line it cannot read is
// counted and passed over, never the end of the reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/CopyRecord.h"
#include "core/app/ProgramEnvironment.h"

namespace vonnet {

// A line longer than this is no record of this program's.
inline constexpr std::size_t kMaxCopyLogLineBytes = std::size_t{1} << 20;

// $XDG_STATE_HOME/vonnet/log.jsonl, or $HOME/.local/state/vonnet/log.jsonl when
// XDG_STATE_HOME is unset, empty or relative (such a value is to be ignored); empty when
// HOME is not set either.
std::string CopyLogPath(const ProgramEnvironment& environment);

// Adds the record as one line. Its folder is made (0700, with the folders above it) when
// missing; an existing one must be a folder and no symbolic link, the log itself a regular
// file and no link (made 0600). The line goes out in one write, so that two programs that
// record at once keep their lines whole. None on success, else the warning to show.
std::optional<std::string> AppendCopyLog(const std::string& path, const CopyRecord& record);

// One line of the log as far as the lists show it and the command line chooses by it;
// the parts missing from the line, or of another type, are empty.
struct LoggedCopy {
    std::string line;  // the record as stored, without its line break
    std::optional<RecordTime> start;
    std::string kind;  // the words as stored ("copy", "failed", "wait-cancelled")
    std::string outcome;
    std::string reason;  // "" for null
    std::optional<std::uint32_t> unitSerial;
    std::string unitModel;
    std::string historyPath;
    std::optional<std::int64_t> failureCode;
};

// The line when it is a JSON object of at most kMaxCopyLogLineBytes bytes (in valid UTF-8,
// nested at most 64 deep); none for anything else.
std::optional<LoggedCopy> ParseCopyLogLine(std::string_view line);

struct CopyLogReading {
    // Refused: the log is a symbolic link or no regular file, or could not be opened or read
    // to its end; problem says which, for the user.
    enum class Status { Read, Missing, Refused };
    Status status = Status::Read;
    std::size_t records = 0;     // lines handed over
    std::size_t unreadable = 0;  // lines passed over
    std::string problem;         // Refused only
};

// Every readable line of the log, oldest first. A missing log reads as empty (Missing); one
// that is a symbolic link or no regular file, or that cannot be opened, is Refused. An
// error while reading stops there, the lines before it handed over.
CopyLogReading ReadCopyLog(const std::string& path, const std::function<void(LoggedCopy&&)>& each);

}  // namespace vonnet
