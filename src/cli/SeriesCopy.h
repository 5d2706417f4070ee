// vonnet-cli copy FILE --series: one history into one base unit after another, each
// verified, with the series' table at the end (text, --json, --report PATH).
#pragma once

#include <optional>
#include <string>

#include "cli/Command.h"
#include "cli/UnitCommandLine.h"

namespace vonnet::cli {

struct SeriesArguments {
    std::string path;
    bool yes = false;
    bool json = false;
    bool again = false;
    std::optional<std::string> count;   // --count N, a whole number
    std::optional<std::string> report;  // --report PATH
    UnitOptions unit;
};

// The series; its exit status: 0 when no unit failed, 1 when one failed or read back
// different (or the question was answered no), 130 when a write was interrupted (or the
// question cancelled with Ctrl-C).
int RunSeriesCopy(const SeriesArguments& args, const CommandIo& io);

}  // namespace vonnet::cli
