// vonnet-cli: the command line's entry point as a function, so that tests can run any
// command with its output captured.
#pragma once

#include <iostream>
#include <span>
#include <string>

#include "core/app/ProgramEnvironment.h"

namespace vonnet::cli {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // the command ran and failed (the message says why)
inline constexpr int kExitUsage = 2;       // the command line itself was wrong
inline constexpr int kExitTimedOut = 124;  // a wait for a unit reached --timeout
// A wait or a question cancelled with Ctrl-C (128 + SIGINT, as the shell reports a program
// ended by the signal).
inline constexpr int kExitInterrupted = 130;

// args excludes the program name: {"inspect", "--json", "file.dat"}.
// --help (also -h, and help [COMMAND]) prints the overview on out, COMMAND --help that
// command's help, status 0; --version (and version) prints VersionText(). A wrong command
// line prints what is wrong and the command's usage on err, status 2.
// The environment is read here, once, before the command runs.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// The same with the environment as the program read it; in is where answers are read from.
int RunCli(std::span<const std::string> args, const ProgramEnvironment& environment,
           std::ostream& out, std::ostream& err, std::istream& in = std::cin);

// "vonnet-cli 1.0.3 (Vonnet Ver.1.03)": the build's version and the program's own name and
// version texts (strings 2221 and 1028 of the built-in table).
std::string VersionText();

}  // namespace vonnet::cli
