// The folder that holds the daemon's socket. Its protection is the socket's: a folder only
// its owner can enter keeps every other user from reaching, replacing or planting the
// socket, so it must belong to the current user and grant nothing to group or others.
#pragma once

#include <string>

namespace vonnet::emu::posix {

// Makes sure folder exists as a private folder of the current user: creates it with mode
// 0700 when it is absent (its parent must exist), otherwise checks it. A symbolic link is
// never followed. The error text for the user, or empty.
std::string EnsurePrivateFolder(const std::string& folder);

// The same checks without creating anything.
std::string CheckPrivateFolder(const std::string& folder);

// The folder part of a socket path ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace vonnet::emu::posix
