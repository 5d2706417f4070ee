// vonnet-emu: the emulator's command line as a function, so that tests can run any command
// with its output captured.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vonnet::emu::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the command ran and failed (the message says why)
inline constexpr int kExitUsage = 2;   // the command line itself was wrong

// args excludes the program name: {"plug", "LX-900NW", "--serial", "0A340001"}. Results go
// to out, notices and errors to err; the exit status comes back.
int RunEmu(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vonnet::emu::cli
