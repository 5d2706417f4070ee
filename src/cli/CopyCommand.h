// vonnet-cli copy: the Start operation of the main window on the command line. Loads the
// history, waits for a base unit on USB, asks for confirmation and writes the history's
// settings into the unit through the USB communication library.
#pragma once

#include <iostream>
#include <optional>
#include <span>
#include <string>

#include "core/app/ProgramEnvironment.h"

namespace vonnet::cli {

// Exit status of a copy cancelled by Ctrl-C (128 + SIGINT, as the shell reports a program
// ended by the signal).
inline constexpr int kExitInterrupted = 130;

// environment is what the program read at its start; in is where the y/N answer is read
// from.
int RunCopy(std::span<const std::string> args, const ProgramEnvironment& environment,
            std::ostream& out, std::ostream& err, std::istream& in = std::cin);

// The library to load: --comm-library made absolute against the current folder when it is
// relative, otherwise the configured one (the environment's VONNET_COMM_LIBRARY, or the one
// beside the program).
std::string CopyLibraryPath(const std::optional<std::string>& override,
                            const ProgramEnvironment& environment);

}  // namespace vonnet::cli
