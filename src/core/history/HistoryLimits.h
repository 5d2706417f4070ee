// The most a history may hold, so that loading one is bounded in time and memory whatever
// the file contains. Real histories are a few kilobytes (the registration table at most
// 8 KB), so the margins are wide.
#pragma once

#include <cstddef>

namespace vonnet::history_limits {

// A history file, plain or enciphered; a larger one is refused before it is read.
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
inline constexpr const char* kMaxFileText = "4 MiB";

// The plain XML of an enciphered history; a larger one is refused before it is unpacked.
inline constexpr std::size_t kMaxPlainBytes = std::size_t{16} << 20;
inline constexpr const char* kMaxPlainText = "16 MiB";

}  // namespace vonnet::history_limits
