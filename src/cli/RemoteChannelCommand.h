// vonnet-cli remote-channel: the dialog that gives a remote unit in optical contact with a
// base unit on USB a new frequency channel, on the command line.
#pragma once

#include <iostream>
#include <span>
#include <string>

namespace vonnet::cli {

int RunRemoteChannel(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                     std::istream& in = std::cin);

}  // namespace vonnet::cli
