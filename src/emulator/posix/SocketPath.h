// Where the daemon's socket is: VONNET_EMULATOR_SOCKET when set, otherwise a per-user
// default ($XDG_RUNTIME_DIR/vonnet-emu/socket, or /tmp/vonnet-emu-UID/socket without it).
#pragma once

#include <string>

namespace vonnet::emu::posix {

inline constexpr char kSocketEnvironment[] = "VONNET_EMULATOR_SOCKET";

std::string DefaultSocketPath();

// VONNET_EMULATOR_SOCKET when it is set and not empty, else DefaultSocketPath().
std::string ConfiguredSocketPath();

}  // namespace vonnet::emu::posix
