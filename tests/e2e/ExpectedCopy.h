// The expected outcome of a whole copy, read from the hand-written files of
// tests/e2e/expected (their format is told in the README there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Bytes.h"

namespace vonnet::test {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// A registration table whose base serial is filled in per run: each run plugs a unit of a
// serial number of its own.
struct ExpectedTable {
    Bytes bytes;                      // zero where the serial goes
    std::vector<std::size_t> serial;  // offsets of the serial's four little-endian bytes

    Bytes For(std::uint32_t unitSerial) const;
};

struct ExpectedCopy {
    std::string sample;                    // a file of samples/
    std::string unitModel;                 // as the emulator's plug takes it
    std::vector<std::string> unitOptions;  // plug options
    std::vector<std::string> sends;        // one command name per request frame, in order
    Sections sections;                     // every section the unit holds, UTF-8
    ExpectedTable table;
};

// The case NAME (NAME.txt and the table file it names) from the folder, or the first
// mistake found in the files, with its file and line.
std::optional<ExpectedCopy> LoadExpectedCopy(const std::string& folder, std::string_view name,
                                             std::string& error);

// The hex text of a table file, or none and the first mistake.
std::optional<ExpectedTable> ParseExpectedTable(std::string_view text, std::string& error);

// How what the unit holds differs from what was expected, one line per section or key,
// empty when they agree. Values of secret keys are never shown, only that they differ.
std::vector<std::string> SectionDifferences(const Sections& expected, const Sections& actual);

}  // namespace vonnet::test
