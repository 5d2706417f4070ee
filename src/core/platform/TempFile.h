// A temporary file that exists only as long as its owner: made safely in the user's
// temporary folder and deleted in every case when the owner goes.
#pragma once

#include <optional>
#include <string>

namespace vonnet::platform {

class ScopedTempFile {
  public:
    // A new, empty file named "tmp" + a unique suffix in the user's temporary folder
    // ($TMPDIR, else /tmp), created exclusively with mode 0600; none when that fails.
    static std::optional<ScopedTempFile> Create();

    ScopedTempFile(ScopedTempFile&& other) noexcept;
    ScopedTempFile& operator=(ScopedTempFile&& other) noexcept;
    ScopedTempFile(const ScopedTempFile&) = delete;
    ScopedTempFile& operator=(const ScopedTempFile&) = delete;
    ~ScopedTempFile();

    const std::string& path() const { return path_; }

  private:
    explicit ScopedTempFile(std::string path) : path_(std::move(path)) {}
    void Remove() noexcept;

    std::string path_;
};

}  // namespace vonnet::platform
