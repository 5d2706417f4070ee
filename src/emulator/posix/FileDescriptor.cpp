#include "emulator/posix/FileDescriptor.h"

#include <unistd.h>

namespace vonnet::emu::posix {

void FileDescriptor::Reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

}  // namespace vonnet::emu::posix
