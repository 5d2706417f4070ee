/*
 * Settles a program's exit status once its streams are finished. EndProgram finishes them first,
 * since only then is it known whether all output arrived, and passes the result to
 * ExitStatusAfterOutput.
 */
#include "core/app/ProgramEnd.h"

#include <iostream>

namespace vonnet {

using platform::StreamEnd;

int ExitStatusAfterOutput(std::string_view program, int status, const platform::OutputCheck& check,
                          std::ostream& err, std::string_view notWritten) {
    // A closed pipe on either stream is decided first, so it outranks a failed write on the other
    // and prints nothing.
    if (check.out == StreamEnd::ClosedPipe || check.err == StreamEnd::ClosedPipe) {
        return status != 0 ? status : kExitClosedPipe;
    }
    if (check.out == StreamEnd::Failed && check.err == StreamEnd::Complete) {
        err << program << ": " << notWritten;
        if (!check.outReason.empty()) {
            err << ": " << check.outReason;
        }
        err << '\n' << std::flush;
    }
    if (check.out == StreamEnd::Failed || check.err == StreamEnd::Failed) {
        return status != 0 ? status : kExitOutputFailed;
    }
    return status;
}

int EndProgram(std::string_view program, int status, platform::StandardStreams& streams,
               std::string_view notWritten) {
    return ExitStatusAfterOutput(program, status, streams.Finish(), std::cerr, notWritten);
}

}  // namespace vonnet
