// The folder that holds the daemon's socket. Its protection is the socket's: a folder only
// its owner can enter keeps every other user from reaching, replacing or planting the
// socket, so it must belong to the current user and grant nothing to group or others; and
// no one else may be able to swap it, or any folder above it, for one of their own.
#pragma once

#include <string>

namespace vonnet::emu::posix {

// Makes sure folder exists as a private folder of the current user: creates it with mode
// 0700 when it is absent (its parent must exist), otherwise checks it. Every folder above it,
// from the root down (a relative path below the working folder), must be a folder, not a
// symbolic link, that only root and this user may change, or a sticky one such as /tmp; a
// path with ".." is refused. No link is ever followed. The error text for the user, or empty.
std::string EnsurePrivateFolder(const std::string& folder);

// The same checks without creating anything.
std::string CheckPrivateFolder(const std::string& folder);

// The folder part of a socket path ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace vonnet::emu::posix
