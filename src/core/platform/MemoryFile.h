// A file that lives in memory only and has no name in any folder: another part of this
// process (a library that takes paths) reaches it through /proc/self/fd, and what is written
// to it is gone once its owner closes it or the process ends, however the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/platform/FileStatus.h"

namespace vonnet::platform {

class MemoryFile {
  public:
    // A new, empty file; the label shows only where the system lists the process's open
    // files. None when the system cannot make one.
    static std::optional<MemoryFile> Create(const char* label);

    MemoryFile(MemoryFile&& other) noexcept;
    MemoryFile& operator=(MemoryFile&& other) noexcept;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile();

    // The path by which this process opens the file again: "/proc/self/fd/N".
    const std::string& path() const noexcept { return path_; }

    // Replaces the content with the bytes: 0, or the system's error number.
    int Write(std::span<const std::uint8_t> bytes);

    // The whole content as it is now; EFBIG, before reading, when it holds more than maxBytes.
    FileContent Read(std::size_t maxBytes) const;

  private:
    explicit MemoryFile(int descriptor);
    void Close() noexcept;

    int descriptor_ = -1;
    std::string path_;
};

}  // namespace vonnet::platform
