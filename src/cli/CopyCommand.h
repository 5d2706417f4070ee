// vonnet-cli copy: the Start operation of the main window on the command line. Loads the
// history, waits for a base unit on USB, asks for confirmation and writes the history's
// settings into the unit through the USB communication library.
#pragma once

#include "cli/Command.h"

namespace vonnet::cli {

// Adds `copy FILE [--yes]` with the options of every command that talks to a unit
// (UnitCommandLine) to the program's command line.
AddedCommand AddCopyCommand(CLI::App& program);

}  // namespace vonnet::cli
