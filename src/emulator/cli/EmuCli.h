// vonnet-emu: the emulator's command line as functions, so that tests can run any command
// with its output captured. Each command takes its arguments (after the command name) and
// the two streams, and returns the exit status.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vonnet::emu::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the command ran and failed (the message says why)
inline constexpr int kExitUsage = 2;   // the command line itself was wrong

// args excludes the program name: {"plug", "LX-900NW", "--serial", "0A340001"}.
int RunEmu(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The commands. Every one also takes --socket PATH (else VONNET_EMULATOR_SOCKET, else the
// per-user default).
int RunServe(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunPlug(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunUnplug(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunList(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunDump(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunFault(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// With --follow it returns only when the daemon stops or out fails.
int RunTrace(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunStop(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vonnet::emu::cli
