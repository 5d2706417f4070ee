// Where the running program's file is, as the operating system tells it.
#pragma once

#include <string>

namespace vonnet::platform {

// Full path of the running program file; empty when it cannot be read.
std::string ProgramFilePath();

}  // namespace vonnet::platform
