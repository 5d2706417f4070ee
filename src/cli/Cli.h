// vonnet-cli: the command line's entry point as a function, so that tests can run any
// command with its output captured.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "core/app/ProgramEnvironment.h"

namespace vonnet::cli {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the command ran and failed (the message says why)
inline constexpr int kExitUsage = 2;   // the command line itself was wrong
// (130, a wait or question cancelled with Ctrl-C: kExitInterrupted in CopyCommand.h)

// args excludes the program name: {"inspect", "--json", "file.dat"}.
// --help (also -h, help, and COMMAND --help) prints the usage on out, exit status 0;
// --version prints VersionText(). A wrong command line prints the usage on err, status 2.
// The environment is read here, once, before the command runs.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// The same with the environment as the program read it.
int RunCli(std::span<const std::string> args, const ProgramEnvironment& environment,
           std::ostream& out, std::ostream& err);

// "vonnet-cli 1.0.3 (Vonnet Ver.1.03)": the build's version and the program's own name and
// version texts (strings 2221 and 1028 of the built-in table).
std::string VersionText();

}  // namespace vonnet::cli
