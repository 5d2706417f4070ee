#include "history/DecoderSettings.h"

namespace vonnet {

DecoderSettings DefaultDecoderSettings(const std::string& programDirectory) {
    DecoderSettings settings;
    if (!programDirectory.empty()) {
        settings.libraryPath = programDirectory + "/" + kDecoderLibraryFileName;
    }
    return settings;
}

}  // namespace vonnet
