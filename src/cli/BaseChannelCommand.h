// vonnet-cli base-channel: the dialog that changes the frequency channel and BAND of a base
// unit's registration groups, on the command line. `show` reads the unit's table and lists
// its groups; `set` changes one group and writes the table back to the same unit.
#pragma once

#include <iostream>
#include <span>
#include <string>

#include "core/app/ProgramEnvironment.h"

namespace vonnet::cli {

// environment is what the program read at its start; in is where the y/N answer of `set`
// is read from.
int RunBaseChannel(std::span<const std::string> args, const ProgramEnvironment& environment,
                   std::ostream& out, std::ostream& err, std::istream& in = std::cin);

}  // namespace vonnet::cli
