#include "core/protocol/CommLibrarySettings.h"

#include <iostream>

#include "core/base/ProgramPaths.h"
#include "core/platform/ProgramFile.h"
#include "core/protocol/ExchangeTrace.h"
#include "core/protocol/LoadedCommLibrary.h"

namespace vonnet {

std::string CommLibraryPath(const std::string& overridePath) {
    return CommLibraryPathFor(platform::ProgramFilePath(), overridePath);
}

std::string CommLibraryPathFor(const std::string& programPath, const std::string& overridePath) {
    if (!overridePath.empty()) {
        return overridePath;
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

std::unique_ptr<CommLibrary> LoadConfiguredCommLibrary(const std::string& overridePath,
                                                       bool trace) {
    return LoadConfiguredCommLibrary(overridePath, trace, std::cerr);
}

std::unique_ptr<CommLibrary> LoadConfiguredCommLibrary(const std::string& overridePath, bool trace,
                                                       std::ostream& traceOut) {
    return WithTrace(LoadCommLibrary(CommLibraryPath(overridePath)), trace, traceOut);
}

}  // namespace vonnet
