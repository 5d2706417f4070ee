// vonnet-cli: the command line's entry point as a function, so that tests can run any
// command with its output captured.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vonnet::cli {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the command ran and failed (the message says why)
inline constexpr int kExitUsage = 2;   // the command line itself was wrong

// args excludes the program name: {"inspect", "--json", "file.dat"}.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vonnet::cli
