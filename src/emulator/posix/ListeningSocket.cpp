#include "emulator/posix/ListeningSocket.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "emulator/posix/PrivateFolder.h"

namespace vonnet::emu::posix {

namespace {

// Clears the way for binding: nothing there, or a socket nobody answers on any more.
std::string ClearStaleSocket(const std::string& path) {
    struct stat status {};
    // lstat looks at the entry itself, so a symbolic link counts as something that is not a socket
    // and is refused below, even when it points to one.
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return {};
        }
        return path + ": " + std::strerror(errno);
    }
    if (!S_ISSOCK(status.st_mode)) {
        return path + " exists and is not a socket; refusing to replace it";
    }
    // A trial connection tells a live daemon from a leftover file; the probe closes itself on
    // return.
    UnixSocket probe;
    std::string error;
    switch (UnixSocket::Connect(path, probe, error)) {
        case ConnectResult::kConnected:
            return "an emulator daemon is already listening at " + path;
        case ConnectResult::kNobodyListening:
            // ENOENT means that the file went away between the probe and the unlink, which leaves
            // the path just as free.
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                return "cannot remove the stale socket " + path + ": " + std::strerror(errno);
            }
            return {};
        case ConnectResult::kFailed:
            break;
    }
    return error;
}

}  // namespace

std::unique_ptr<ListeningSocket> ListeningSocket::Open(const std::string& path,
                                                       std::string& error) {
    if (path.empty() || path.size() > UnixSocket::kMaxPathBytes) {
        error = "socket path '" + path + "' is empty or longer than " +
                std::to_string(UnixSocket::kMaxPathBytes) + " bytes";
        return nullptr;
    }
    error = EnsurePrivateFolder(FolderOf(path));
    if (!error.empty()) {
        return nullptr;
    }
    error = ClearStaleSocket(path);
    if (!error.empty()) {
        return nullptr;
    }
    std::optional<UnixSocket> socket = UnixSocket::Listen(path, error);
    if (!socket) {
        return nullptr;
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The folder already keeps others out; the socket's own mode says the same.
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    return std::unique_ptr<ListeningSocket>(
        new ListeningSocket(std::move(*socket), path, static_cast<std::uint64_t>(status.st_dev),
                            static_cast<std::uint64_t>(status.st_ino)));
}

ListeningSocket::ListeningSocket(UnixSocket socket, std::string path, std::uint64_t device,
                                 std::uint64_t inode)
    : socket_(std::move(socket)), path_(std::move(path)), device_(device), inode_(inode) {}

ListeningSocket::~ListeningSocket() {
    socket_.Close();
    struct stat status {};
    if (::lstat(path_.c_str(), &status) == 0 &&
        static_cast<std::uint64_t>(status.st_dev) == device_ &&
        static_cast<std::uint64_t>(status.st_ino) == inode_) {
        ::unlink(path_.c_str());
    }
}

}  // namespace vonnet::emu::posix
