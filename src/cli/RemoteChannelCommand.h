// vonnet-cli remote-channel: the dialog that gives a remote unit in optical contact with a
// base unit on USB a new frequency channel, on the command line.
#pragma once

#include "cli/Command.h"

namespace vonnet::cli {

// Adds `remote-channel --channel N` with the options of every command that talks to a unit
// (UnitCommandLine) to the program's command line.
AddedCommand AddRemoteChannelCommand(CLI::App& program);

}  // namespace vonnet::cli
