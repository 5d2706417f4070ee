#include "emulator/posix/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "emulator/posix/FileDescriptor.h"

namespace vonnet::emu::posix {

namespace {

// The mask drops the file type bits: a folder with st_mode 040755 gives "0755", which with its
// terminating zero fits the buffer.
std::string ModeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof(text), "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

bool IsLink(int parent, const std::string& name) {
    struct stat status {};
    return ::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(status.st_mode);
}

// The folders a path names, from the root down; "." and empty names left out. False for a
// path with "..": stepping back out of a folder would make the walk check folders the path
// does not end in.
bool SplitPath(const std::string& path, std::vector<std::string>& names) {
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        std::string name = path.substr(begin, end - begin);
        if (name == "..") {
            return false;
        }
        if (!name.empty() && name != ".") {
            names.push_back(std::move(name));
        }
        begin = end + 1;
    }
    return true;
}

// Why a folder above the socket's folder is not safe to build on, or empty: only root and
// this user may change its entries, unless it is sticky (as /tmp is), where others may add
// entries but not replace ours.
std::string UnsafeParent(const struct stat& status, const std::string& shown) {
    if (status.st_uid != 0 && status.st_uid != ::geteuid()) {
        return "lies under " + shown + ", which belongs to user " + std::to_string(status.st_uid);
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0) {
        return "lies under " + shown + ", which others may write (mode " +
               ModeText(status.st_mode) + ") and which is not sticky";
    }
    return {};
}

// Opens the folder that holds the last name of folder, walking down from the root one name
// at a time without following a link, and checks every folder on the way. The working
// folder stands in front of a relative path, so that its own parents are checked too.
std::string OpenParent(const std::string& folder, FileDescriptor& parent, std::string& last) {
    std::string full = folder;
    if (folder.front() != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof(cwd)) == nullptr) {
            return "socket folder " + folder + ": the working folder: " + std::strerror(errno);
        }
        full = std::string(cwd) + "/" + folder;
    }
    std::vector<std::string> names;
    if (!SplitPath(full, names)) {
        return "socket folder " + folder + " holds '..'; give it without";
    }
    if (names.empty()) {
        return "socket folder " + folder + " is the root folder; refusing it";
    }
    last = names.back();
    names.pop_back();
    parent.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string shown = "/";
    for (std::size_t i = 0;; ++i) {
        struct stat status {};
        if (!parent.valid() || ::fstat(parent.get(), &status) != 0) {
            return "socket folder " + folder + ": " + shown + ": " + std::strerror(errno);
        }
        if (std::string unsafe = UnsafeParent(status, shown); !unsafe.empty()) {
            return "socket folder " + folder + " " + unsafe + "; refusing it";
        }
        if (i == names.size()) {
            return {};
        }
        const std::string& name = names[i];
        shown += (shown.size() > 1 ? "/" : "") + name;
        FileDescriptor next(
            ::openat(parent.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            const int code = errno;
            if (IsLink(parent.get(), name)) {
                return "socket folder " + folder + " lies under " + shown +
                       ", a symbolic link; refusing it";
            }
            return "cannot create socket folder " + folder + ": " + std::strerror(code);
        }
        parent = std::move(next);
    }
}

// Checks the folder through a descriptor opened without following a link, so that what is
// checked is what was opened.
std::string CheckOpened(const std::string& folder, int parent, const std::string& name,
                        bool created) {
    FileDescriptor fd(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        const int code = errno;
        if (code == ELOOP || IsLink(parent, name)) {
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
    FileDescriptor parent;
    std::string name;
    if (std::string error = OpenParent(folder, parent, name); !error.empty()) {
        return error;
    }
    bool created = false;
    if (::mkdirat(parent.get(), name.c_str(), S_IRWXU) == 0) {
        created = true;
    } else if (errno != EEXIST) {
        return "cannot create socket folder " + folder + ": " + std::strerror(errno);
    }
    return CheckOpened(folder, parent.get(), name, created);
}

std::string CheckPrivateFolder(const std::string& folder) {
    if (folder.empty()) {
        return "socket folder is empty";
    }
    FileDescriptor parent;
    std::string name;
    if (std::string error = OpenParent(folder, parent, name); !error.empty()) {
        return error;
    }
    return CheckOpened(folder, parent.get(), name, false);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/socket" the cut below would give an empty folder name instead of the root.
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

}  // namespace vonnet::emu::posix
