// What the environment tells a program about its USB library, read once when the program
// starts and handed down to where the library is loaded.
#pragma once

#include <string>

namespace vonnet {

// Names another USB library file, for a stand-in such as the emulator's (a full path).
inline constexpr char kCommLibraryEnvironment[] = "VONNET_COMM_LIBRARY";
// "1" writes every exchange with a unit to standard error.
inline constexpr char kTraceEnvironment[] = "VONNET_TRACE";

struct ProgramEnvironment {
    // VONNET_COMM_LIBRARY as it is set; empty when it is not set or set to nothing.
    std::string commLibrary;
    // VONNET_TRACE is exactly "1".
    bool trace = false;
};

ProgramEnvironment ReadProgramEnvironment();

}  // namespace vonnet
