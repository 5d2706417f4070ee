#include "core/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace vonnet::platform {

namespace {

constexpr int kNameAttempts = 100;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Open file descriptor of the new file, and its name, removed unless it took the target's.
class PendingFile {
  public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        CloseDescriptor();
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
    }

    // Created exclusively under a name of its own, so that nothing already there (a file, a
    // link planted by someone else) is opened. The mode 0666 lets the umask apply.
    int Create(const std::string& folder) {
        std::random_device seed;
        std::mt19937_64 random(seed());
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            char suffix[17];
            std::snprintf(suffix, sizeof suffix, "%016llx",
                          static_cast<unsigned long long>(random()));
            std::string name = folder + "/.vonnet-" + suffix + ".tmp";
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                name_ = std::move(name);
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }

    int Write(std::span<const std::uint8_t> bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote < 0) {
                return errno;
            }
            done += static_cast<std::size_t>(wrote);
        }
        return 0;
    }

    int SetPermissions(std::uint32_t permissions) const {
        return ::fchmod(fd_, static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
    }

    // On the disk before the name moves, so that a crash leaves the old file or the new
    // one whole; a failing close can still report a delayed write error.
    int Finish() {
        if (::fsync(fd_) != 0) {
            return errno;
        }
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

    // The target's name is now the file's: nothing to remove any more.
    void Committed() { name_.clear(); }

    const std::string& name() const { return name_; }

  private:
    void CloseDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    int fd_ = -1;
    std::string name_;
};

WriteResult Failure(int error) {
    return {WriteOutcome::Failed, error};
}

// Takes the target's name only while it is free: link fails with EEXIST on anything there,
// even a dangling link. A file system without hard links gets the closest check it allows.
int TakeFreeName(PendingFile& file, const std::string& path) {
    if (::link(file.name().c_str(), path.c_str()) == 0) {
        return 0;  // the temporary name goes with the PendingFile
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    if (StatusOf(path, Links::DoNotFollow).kind != FileKind::Missing) {
        return EEXIST;
    }
    if (::rename(file.name().c_str(), path.c_str()) != 0) {
        return errno;
    }
    file.Committed();
    return 0;
}

// The rename is done and the file is whole under its name; a folder that cannot be synced
// (some file systems refuse it) only leaves the name's durability across a crash in doubt,
// so that is not reported as a failed write.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

WriteResult CheckWriteTarget(const std::string& path, const AtomicWriteOptions& options) {
    const FileStatus target = StatusOf(path, Links::DoNotFollow);
    switch (target.kind) {
        case FileKind::Missing:
            return {};
        case FileKind::Unknown:
            return Failure(target.error);
        case FileKind::SymbolicLink:
            return {WriteOutcome::TargetIsLink, 0};
        case FileKind::Folder:
        case FileKind::Other:
            return {WriteOutcome::TargetNotRegular, 0};
        case FileKind::Regular:
            break;
    }
    if (target.SameFileAs(options.keepApart)) {
        return {WriteOutcome::TargetKeptApart, 0};
    }
    if (!options.replace) {
        return {WriteOutcome::TargetExists, 0};
    }
    return {};
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                const AtomicWriteOptions& options) {
    if (const WriteResult refused = CheckWriteTarget(path, options);
        refused.outcome != WriteOutcome::Written) {
        return refused;
    }
    const std::string folder = FolderOf(path);
    PendingFile file;
    if (const int error = file.Create(folder); error != 0) {
        return Failure(error);
    }
    const FileStatus replaced = StatusOf(path, Links::DoNotFollow);
    if (replaced.kind == FileKind::Regular) {
        if (const int error = file.SetPermissions(replaced.permissions); error != 0) {
            return Failure(error);
        }
    }
    if (const int error = file.Write(bytes); error != 0) {
        return Failure(error);
    }
    if (const int error = file.Finish(); error != 0) {
        return Failure(error);
    }
    if (options.replace) {
        // Looked at again: what came under the name while the bytes were written is refused
        // as it would have been before. rename replaces a link itself, never its target.
        if (const WriteResult refused = CheckWriteTarget(path, options);
            refused.outcome != WriteOutcome::Written) {
            return refused;
        }
        if (::rename(file.name().c_str(), path.c_str()) != 0) {
            return Failure(errno);
        }
        file.Committed();
    } else if (const int error = TakeFreeName(file, path); error != 0) {
        if (error == EEXIST) {
            return {WriteOutcome::TargetExists, 0};
        }
        return Failure(error);
    }
    SyncFolder(folder);
    return {};
}

}  // namespace vonnet::platform
