#include "core/platform/TempFile.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vonnet::platform {

namespace {

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    if (folder != nullptr && folder[0] == '/') {
        return folder;
    }
    return "/tmp";
}

}  // namespace

std::optional<ScopedTempFile> ScopedTempFile::Create() {
    std::string pattern = TemporaryFolder();
    if (pattern.back() != '/') {
        pattern += '/';
    }
    pattern += "tmpXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp creates the file exclusively with mode 0600, so no other user can slip a
    // file or a link in under the name between choosing and opening it.
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        return std::nullopt;
    }
    close(fd);
    return ScopedTempFile(std::string(name.data()));
}

ScopedTempFile::ScopedTempFile(ScopedTempFile&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

ScopedTempFile& ScopedTempFile::operator=(ScopedTempFile&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

ScopedTempFile::~ScopedTempFile() {
    Remove();
}

void ScopedTempFile::Remove() noexcept {
    if (!path_.empty()) {
        unlink(path_.c_str());
        path_.clear();
    }
}

}  // namespace vonnet::platform
