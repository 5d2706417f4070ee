#include "core/app/ProgramEnvironment.h"

#include <cstdlib>
#include <string_view>

namespace vonnet {

ProgramEnvironment ReadProgramEnvironment() {
    ProgramEnvironment environment;
    if (const char* path = std::getenv(kCommLibraryEnvironment); path != nullptr) {
        environment.commLibrary = path;
    }
    const char* trace = std::getenv(kTraceEnvironment);
    environment.trace = trace != nullptr && std::string_view(trace) == "1";
    return environment;
}

}  // namespace vonnet
