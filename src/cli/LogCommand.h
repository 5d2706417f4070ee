// vonnet-cli log: the copy log (core/app/CopyLog.h), every recorded write to a unit oldest
// first, as a table or as the stored JSON lines, chosen by unit and by start.
#pragma once

#include "cli/Command.h"

namespace vonnet::cli {

// Adds `log [--json] [--serial S] [--since DATE]` to the program's command line.
AddedCommand AddLogCommand(CLI::App& program);

}  // namespace vonnet::cli
