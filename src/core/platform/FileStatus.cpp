#include "core/platform/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vonnet::platform {

namespace {

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    if (S_ISLNK(mode)) {
        return FileKind::SymbolicLink;
    }
    return FileKind::Other;
}

SpecialKind SpecialKindOf(mode_t mode) {
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return SpecialKind::Device;
    }
    if (S_ISFIFO(mode)) {
        return SpecialKind::Fifo;
    }
    if (S_ISSOCK(mode)) {
        return SpecialKind::Socket;
    }
    return SpecialKind::None;
}

FileStatus FromStat(const struct stat& info) {
    FileStatus status;
    status.kind = KindOf(info.st_mode);
    status.special = SpecialKindOf(info.st_mode);
    status.device = static_cast<std::uint64_t>(info.st_dev);
    status.inode = static_cast<std::uint64_t>(info.st_ino);
    status.permissions = static_cast<std::uint32_t>(info.st_mode & 0777);
    return status;
}

FileStatus Unknown(int error) {
    FileStatus status;
    status.kind = FileKind::Unknown;
    status.error = error;
    return status;
}

}  // namespace

bool FileStatus::SameFileAs(const FileStatus& other) const noexcept {
    const auto exists = [](FileKind of) {
        return of != FileKind::Missing && of != FileKind::Unknown;
    };
    return exists(kind) && exists(other.kind) && device == other.device && inode == other.inode;
}

FileStatus StatusOf(const std::string& path, Links links) {
    struct stat info {};
    const int result =
        links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (result == 0) {
        return FromStat(info);
    }
    // ENOTDIR: a part of the path on the way is a file, so nothing can be there either.
    if (errno == ENOENT || errno == ENOTDIR || path.empty()) {
        return FileStatus{};
    }
    return Unknown(errno);
}

FileContent ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    FileContent content;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        content.error = errno;
        return content;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        content.error = errno;
    } else {
        content.status = FromStat(info);
        if (content.status.kind != FileKind::Regular) {
            content.error = EINVAL;
        } else if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > maxBytes) {
            content.error = EFBIG;
        }
    }
    char buffer[16384];
    while (content.error == 0) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            content.error = errno;
        } else if (got == 0) {
            break;
        } else if (content.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            content.error = EFBIG;
        } else {
            content.bytes.insert(content.bytes.end(), buffer, buffer + got);
        }
    }
    ::close(fd);
    if (content.error != 0) {
        content.bytes.clear();
    }
    return content;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace vonnet::platform
