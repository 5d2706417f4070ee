#include "emulator/posix/SocketPath.h"

#include <unistd.h>

#include <cstdlib>

namespace vonnet::emu::posix {

std::string DefaultSocketPath() {
    // Only a full path is taken: a relative one would move with the working folder.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/') {
        std::string folder = runtime;
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return folder + "/vonnet-emu/socket";
    }
    return "/tmp/vonnet-emu-" + std::to_string(::geteuid()) + "/socket";
}

std::string ConfiguredSocketPath() {
    if (const char* path = std::getenv(kSocketEnvironment); path != nullptr && path[0] != 0) {
        return path;
    }
    return DefaultSocketPath();
}

}  // namespace vonnet::emu::posix
