// vonnet-cli encode: writes a plain history in the enciphered form the stand-in decoding
// library reads, whole or not at all, and never over a file it was not asked to replace.
#pragma once

#include "cli/Command.h"

namespace vonnet::cli {

// Adds `encode IN OUT [--force]` to the program's command line. IN must load as a history
// and be plain XML. OUT is refused when it is a symbolic link, not a regular file, or IN
// itself (by device and inode, under any name), and when it exists unless --force; OUT "-"
// is standard output, unless that is a terminal.
AddedCommand AddEncodeCommand(CLI::App& program);

}  // namespace vonnet::cli
