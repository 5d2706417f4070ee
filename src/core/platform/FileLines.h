// A regular file's lines, read in blocks and handed over one at a time, each with a bound on
// its length: so that a file of any size is read in little memory, and a line without end
// (or a FIFO put under the name) cannot make a reader hold or wait for more.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vonnet::platform {

enum class LinesOutcome {
    Read,        // every line was handed over
    Missing,     // nothing is at the path
    IsLink,      // the name is a symbolic link (not followed)
    NotRegular,  // a folder, FIFO, device or socket is there
    Failed,      // error says why; the lines before it were handed over
};

struct LinesResult {
    LinesOutcome outcome = LinesOutcome::Read;
    int error = 0;
};

// A line without its '\n' (the last one also when the file does not end in one); tooLong
// when it held more than maxLineBytes bytes, and then the line is empty, its bytes passed
// over unread into memory.
using LineHandler = std::function<void(std::string_view line, bool tooLong)>;

LinesResult ReadFileLines(const std::string& path, std::size_t maxLineBytes,
                          const LineHandler& each);

}  // namespace vonnet::platform
