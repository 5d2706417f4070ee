// An owned POSIX file descriptor, closed with its owner.
#pragma once

#include <utility>

namespace vonnet::emu::posix {

class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Reset(); }
    // The source is left holding -1, so its destructor closes nothing and the descriptor keeps a
    // single owner.
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.fd_, -1));
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Takes ownership of fd, or just closes when called without one. fd must not be the descriptor
    // already held: it would be closed and then kept.
    void Reset(int fd = -1);

  private:
    int fd_ = -1;
};

}  // namespace vonnet::emu::posix
