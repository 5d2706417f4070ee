// Where the history decoding library is and the two identifiers it is called with. The
// identifiers are fixed settings of the program, the same on every call.
#pragma once

#include <string>

namespace vonnet {

// The library's identifiers are plain ASCII of fixed lengths: 15 and 10 characters.
inline constexpr char kDefaultApplicationId[] = "VonnetHistory01";
inline constexpr char kDefaultToolId[] = "VonnetTool";
static_assert(sizeof(kDefaultApplicationId) - 1 == 15);
static_assert(sizeof(kDefaultToolId) - 1 == 10);

inline constexpr char kDecoderLibraryFileName[] = "libVxCryptFunc.so";

struct DecoderSettings {
    // Full path of the library; it is loaded by this path only, never through a search.
    std::string libraryPath;
    std::string applicationId = kDefaultApplicationId;
    std::string toolId = kDefaultToolId;
};

// The library beside the program: programDirectory + "/libVxCryptFunc.so"; when that file
// is missing and the installed library folder has it (<prefix>/lib/vonnet, see
// ProgramPaths.h), that one. An empty folder (the program's path could not be had) gives an
// empty path, which loads nothing.
DecoderSettings DefaultDecoderSettings(const std::string& programDirectory);

}  // namespace vonnet
