#include "core/platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vonnet::platform {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

std::string ParentOf(const std::string& path) {
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') {
        --end;
    }
    const std::size_t slash = path.find_last_of('/', end - 1);
    if (slash == std::string::npos) {
        return {};
    }
    std::size_t parentEnd = slash;
    while (parentEnd > 0 && path[parentEnd - 1] == '/') {
        --parentEnd;
    }
    return parentEnd == 0 ? std::string("/") : path.substr(0, parentEnd);
}

// A folder above the private one: made when missing, otherwise whatever it is must lead to
// a folder.
FolderResult MakeFolderAbove(const std::string& folder) {
    if (folder.empty() || folder == "/") {
        return {};
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return {};
        }
        return {FolderOutcome::NotAFolder, 0, folder};
    }
    // ENOTDIR: something above is no folder, which the folder above names.
    if (errno != ENOENT && errno != ENOTDIR) {
        return {FolderOutcome::Failed, errno, folder};
    }
    if (FolderResult above = MakeFolderAbove(ParentOf(folder));
        above.outcome != FolderOutcome::Ready) {
        return above;
    }
    // Another program may make it at the same moment: that is as good.
    if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) {
        return {FolderOutcome::Failed, errno, folder};
    }
    return {};
}

}  // namespace

FolderResult MakePrivateFolder(const std::string& folder) {
    if (FolderResult above = MakeFolderAbove(ParentOf(folder));
        above.outcome != FolderOutcome::Ready) {
        return above;
    }
    if (::mkdir(folder.c_str(), kFolderMode) == 0) {
        return {};
    }
    if (errno != EEXIST) {
        return {FolderOutcome::Failed, errno, folder};
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        return {FolderOutcome::Failed, errno, folder};
    }
    if (S_ISLNK(info.st_mode)) {
        return {FolderOutcome::IsLink, 0, folder};
    }
    if (!S_ISDIR(info.st_mode)) {
        return {FolderOutcome::NotAFolder, 0, folder};
    }
    return {};
}

AppendResult AppendWhole(const std::string& path, std::span<const std::uint8_t> bytes) {
    // Without blocking, so that a FIFO put under the name cannot hang the program: with no
    // reader it refuses at once (ENXIO), with one it is refused below.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, kFileMode);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) {
            return {AppendOutcome::IsLink, error, 0};
        }
        if (error == EISDIR || error == ENXIO) {
            return {AppendOutcome::NotRegular, error, 0};
        }
        return {AppendOutcome::Failed, error, 0};
    }
    AppendResult result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = {AppendOutcome::Failed, errno, 0};
    } else if (!S_ISREG(info.st_mode)) {
        result = {AppendOutcome::NotRegular, 0, 0};
    } else {
        ssize_t wrote = -1;
        do {
            // Interrupted before a byte went out: nothing is in the file yet.
            wrote = ::write(fd, bytes.data(), bytes.size());
        } while (wrote < 0 && errno == EINTR);
        if (wrote < 0) {
            result = {AppendOutcome::Failed, errno, 0};
        } else if (static_cast<std::size_t>(wrote) < bytes.size()) {
            result = {AppendOutcome::Short, 0, static_cast<std::size_t>(wrote)};
        }
    }
    // A failing close can still report a delayed write error.
    if (::close(fd) != 0 && result.outcome == AppendOutcome::Appended) {
        result = {AppendOutcome::Failed, errno, bytes.size()};
    }
    return result;
}

}  // namespace vonnet::platform
