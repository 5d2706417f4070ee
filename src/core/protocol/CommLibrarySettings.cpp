#include "core/protocol/CommLibrarySettings.h"

#include <cstdlib>
#include <iostream>

#include "core/base/ProgramPaths.h"
#include "core/platform/ProgramFile.h"
#include "core/protocol/ExchangeTrace.h"
#include "core/protocol/LoadedCommLibrary.h"

namespace vonnet {

std::string CommLibraryPath() {
    return CommLibraryPathFor(platform::ProgramFilePath());
}

std::string CommLibraryPathFor(const std::string& programPath) {
    if (const char* path = std::getenv(kCommLibraryEnvironment); path != nullptr && *path != 0) {
        return path;
    }
    const ProgramPathParts parts = SplitProgramPath(programPath);
    // Without a folder the name would be taken from the file system's root.
    if (parts.directory.empty()) {
        return {};
    }
    return FirstExistingFile(
        {FileBesideProgram(parts, kCommLibraryFileName),
         InstalledFile(parts.directory, kInstalledLibraryFolder, kCommLibraryFileName)});
}

std::unique_ptr<CommLibrary> LoadCommLibrary(const std::string& path) {
    return LoadedCommLibrary::Load(path);
}

std::unique_ptr<CommLibrary> LoadConfiguredCommLibrary() {
    return LoadConfiguredCommLibrary(std::cerr);
}

std::unique_ptr<CommLibrary> LoadConfiguredCommLibrary(std::ostream& traceOut) {
    return WithTraceFromEnvironment(LoadCommLibrary(CommLibraryPath()), traceOut);
}

}  // namespace vonnet
