// vonnet-cli encode: writes a plain history in the enciphered form the stand-in decoding
// library reads, whole or not at all, and never over a file it was not asked to replace.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vonnet::cli {

// encode IN OUT [--force]. IN must load as a history and be plain XML. OUT is refused when
// it is a symbolic link, not a regular file, or IN itself (by device and inode, under any
// name), and when it exists unless --force.
int RunEncode(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vonnet::cli
