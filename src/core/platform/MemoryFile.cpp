#include "core/platform/MemoryFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vonnet::platform {

std::optional<MemoryFile> MemoryFile::Create(const char* label) {
    // Close-on-exec: a program this process starts must not inherit what is in it.
    const int descriptor = ::memfd_create(label, MFD_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    return MemoryFile(descriptor);
}

MemoryFile::MemoryFile(int descriptor)
    : descriptor_(descriptor), path_("/proc/self/fd/" + std::to_string(descriptor)) {}

MemoryFile::MemoryFile(MemoryFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {
    other.path_.clear();
}

MemoryFile& MemoryFile::operator=(MemoryFile&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

MemoryFile::~MemoryFile() {
    Close();
}

void MemoryFile::Close() noexcept {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

int MemoryFile::Write(std::span<const std::uint8_t> bytes) {
    if (::ftruncate(descriptor_, 0) != 0) {
        return errno;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return wrote < 0 ? errno : EIO;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

FileContent MemoryFile::Read(std::size_t maxBytes) const {
    FileContent content;
    struct stat info {};
    if (::fstat(descriptor_, &info) != 0) {
        content.error = errno;
        return content;
    }
    content.status.kind = FileKind::Regular;
    content.status.device = static_cast<std::uint64_t>(info.st_dev);
    content.status.inode = static_cast<std::uint64_t>(info.st_ino);
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        content.error = EFBIG;
        return content;
    }
    content.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < content.bytes.size()) {
        const ssize_t got = ::pread(descriptor_, content.bytes.data() + done,
                                    content.bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            content.error = errno;
            content.bytes.clear();
            return content;
        }
        if (got == 0) {
            break;  // it shrank meanwhile
        }
        done += static_cast<std::size_t>(got);
    }
    content.bytes.resize(done);
    return content;
}

}  // namespace vonnet::platform
