#include "core/history/DecoderSettings.h"

#include "core/base/ProgramPaths.h"

namespace vonnet {

DecoderSettings DefaultDecoderSettings(const std::string& programDirectory) {
    DecoderSettings settings;
    if (!programDirectory.empty()) {
        settings.libraryPath = FirstExistingFile(
            {programDirectory + "/" + kDecoderLibraryFileName,
             InstalledFile(programDirectory, kInstalledLibraryFolder, kDecoderLibraryFileName)});
    }
    return settings;
}

}  // namespace vonnet
