// vonnet-emu's commands, one file each: every one adds its subcommand to the program's
// parser, binding its options to a state of its own, and gives what runs once the command
// line has parsed.
#pragma once

#include <CLI/CLI.hpp>

#include "emulator/cli/CommandLine.h"

namespace vonnet::emu::cli {

Command AddServe(CLI::App& program, Streams io);
Command AddPlug(CLI::App& program, Streams io);
Command AddUnplug(CLI::App& program, Streams io);
Command AddList(CLI::App& program, Streams io);
Command AddDump(CLI::App& program, Streams io);
Command AddFault(CLI::App& program, Streams io);
// With --follow it runs until the daemon stops or standard output fails.
Command AddTrace(CLI::App& program, Streams io);
Command AddStop(CLI::App& program, Streams io);

}  // namespace vonnet::emu::cli
