#include "emulator/posix/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "emulator/posix/FileDescriptor.h"

namespace vonnet::emu::posix {

namespace {

std::string ModeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof(text), "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Checks the folder through a descriptor opened without following a link, so that what is
// checked is what was opened.
std::string CheckOpened(const std::string& folder, bool created) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        const int code = errno;
        struct stat link {};
        if (code == ELOOP || (::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode))) {
            return "socket folder " + folder + " is a symbolic link; refusing it";
        }
        if (code == ENOTDIR) {
            return "socket folder " + folder + " is not a folder";
        }
        return "socket folder " + folder + ": " + std::strerror(code);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return "socket folder " + folder + ": " + std::strerror(errno);
    }
    if (status.st_uid != ::geteuid()) {
        return "socket folder " + folder + " belongs to user " + std::to_string(status.st_uid) +
               ", not to user " + std::to_string(::geteuid()) + "; refusing it";
    }
    if (created) {
        // The umask may have taken bits off, never added any; set exactly 0700.
        if (::fchmod(fd.get(), S_IRWXU) != 0) {
            return "socket folder " + folder + ": " + std::strerror(errno);
        }
        return {};
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return "socket folder " + folder + " has mode " + ModeText(status.st_mode) +
               "; it must grant nothing to group or others (0700)";
    }
    return {};
}

}  // namespace

std::string EnsurePrivateFolder(const std::string& folder) {
    if (folder.empty()) {
        return "socket folder is empty";
    }
    bool created = false;
    if (::mkdir(folder.c_str(), S_IRWXU) == 0) {
        created = true;
    } else if (errno != EEXIST) {
        return "cannot create socket folder " + folder + ": " + std::strerror(errno);
    }
    return CheckOpened(folder, created);
}

std::string CheckPrivateFolder(const std::string& folder) {
    if (folder.empty()) {
        return "socket folder is empty";
    }
    return CheckOpened(folder, false);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

}  // namespace vonnet::emu::posix
