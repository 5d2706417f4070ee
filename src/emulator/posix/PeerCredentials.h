// Who is at the other end of a connected Unix socket, as the kernel recorded it when the
// connection was made (SO_PEERCRED), and the one rule the emulator applies to it: only the
// user who runs the daemon may talk to it.
#pragma once

#include <cstdint>
#include <optional>

namespace vonnet::emu::posix {

struct PeerIdentity {
    std::int64_t pid = 0;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
};

// None when the socket is not connected or the kernel will not say.
std::optional<PeerIdentity> PeerOf(int socketFd);

// The effective user of this process.
std::uint32_t CurrentUser();
// This process's id (a child after fork has another).
std::int64_t CurrentProcess();

// A peer is admitted only when it runs as the same user; a peer the kernel cannot name is
// refused.
bool IsSameUser(const std::optional<PeerIdentity>& peer, std::uint32_t user);

}  // namespace vonnet::emu::posix
