// vonnet-cli remote-channel: the dialog that gives a remote unit in optical contact with a
// base unit on USB a new frequency channel, on the command line.
#pragma once

#include <iostream>
#include <span>
#include <string>

#include "core/app/ProgramEnvironment.h"

namespace vonnet::cli {

// environment is what the program read at its start.
int RunRemoteChannel(std::span<const std::string> args, const ProgramEnvironment& environment,
                     std::ostream& out, std::ostream& err, std::istream& in = std::cin);

}  // namespace vonnet::cli
