// The daemon's socket file from binding to removal: the private folder is prepared first,
// a socket left behind by a daemon that died is replaced, a live one is not, and at the end
// the file is removed only if it is still the one this daemon bound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "emulator/posix/UnixSocket.h"

namespace vonnet::emu::posix {

class ListeningSocket {
  public:
    // None with the error text for the user when the folder is not private, another daemon
    // answers at the path, something other than a socket is there, or binding fails.
    static std::unique_ptr<ListeningSocket> Open(const std::string& path, std::string& error);

    ~ListeningSocket();
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    const UnixSocket& socket() const { return socket_; }
    const std::string& path() const { return path_; }

  private:
    ListeningSocket(UnixSocket socket, std::string path, std::uint64_t device, std::uint64_t inode);

    UnixSocket socket_;
    std::string path_;
    std::uint64_t device_;
    std::uint64_t inode_;
};

}  // namespace vonnet::emu::posix
