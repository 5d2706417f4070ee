#include "emulator/posix/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace vonnet::emu::posix {

std::optional<PeerIdentity> PeerOf(int socketFd) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    // A size other than that of ucred would mean a structure not filled as expected, so it counts
    // as no answer.
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof(credentials)) {
        return std::nullopt;
    }
    return PeerIdentity{credentials.pid, credentials.uid, credentials.gid};
}

std::uint32_t CurrentUser() {
    return ::geteuid();
}

std::int64_t CurrentProcess() {
    return ::getpid();
}

bool IsSameUser(const std::optional<PeerIdentity>& peer, std::uint32_t user) {
    return peer.has_value() && peer->uid == user;
}

}  // namespace vonnet::emu::posix
