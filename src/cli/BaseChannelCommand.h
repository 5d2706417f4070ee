// vonnet-cli base-channel: the dialog that changes the frequency channel and BAND of a base
// unit's registration groups, on the command line. `show` reads the unit's table and lists
// its groups; `set` changes one group and writes the table back to the same unit.
#pragma once

#include "cli/Command.h"

namespace vonnet::cli {

// Adds `base-channel show` and `base-channel set --group N [--channel C] [--band B]
// [--yes]`, each with the options of every command that talks to a unit
// (UnitCommandLine), to the program's command line.
AddedCommand AddBaseChannelCommand(CLI::App& program);

}  // namespace vonnet::cli
