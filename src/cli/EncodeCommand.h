// vonnet-cli encode: writes a plain history in the enciphered form the stand-in decoding
// library reads.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vonnet::cli {

int RunEncode(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vonnet::cli
