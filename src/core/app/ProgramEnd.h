// The end of every program: its standard output and error checked, and an exit status that
// says so when not everything could be written.
#pragma once

#include <ostream>
#include <string_view>

#include "core/platform/StandardStreams.h"

namespace vonnet {

// The status of a program whose reader went away (a closed pipe), as the shell shows one
// ended by SIGPIPE.
inline constexpr int kExitClosedPipe = 141;
inline constexpr int kExitOutputFailed = 1;
// The words of the message, for a program that shows no texts of a language module.
inline constexpr char kOutputNotWrittenText[] = "cannot write the output";

// The status when all output was written. Otherwise a status of 0 becomes 141, without a
// word, for a closed pipe, or 1 for output that could not be written, with
// "PROGRAM: cannot write the output: REASON" on err (unless err failed too; notWritten are
// the words in the middle); a status that already reports a failure stays.
int ExitStatusAfterOutput(std::string_view program, int status, const platform::OutputCheck& check,
                          std::ostream& err, std::string_view notWritten = kOutputNotWrittenText);

// The streams finished and the status above, its message on std::cerr.
int EndProgram(std::string_view program, int status, platform::StandardStreams& streams,
               std::string_view notWritten = kOutputNotWrittenText);

}  // namespace vonnet
