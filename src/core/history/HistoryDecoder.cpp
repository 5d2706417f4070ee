#include "core/history/HistoryDecoder.h"

#include "core/history/VxCryptFunc.h"
#include "core/platform/SharedLibrary.h"
#include "core/text/Cp932.h"

namespace vonnet {

std::optional<std::int32_t> RunHistoryDecoder(const DecoderSettings& settings,
                                              const std::string& sourcePath,
                                              const std::string& destinationPath) {
    const std::unique_ptr<platform::SharedLibrary> library =
        platform::SharedLibrary::Open(settings.libraryPath);
    if (!library) {
        return std::nullopt;
    }
    auto* decode = library->Find<VxCryptFuncDeCodeFunction>(kVxCryptFuncDeCodeName);
    if (decode == nullptr) {
        return std::nullopt;
    }
    // The library takes narrow texts in the ANSI code page; a character the code page lacks
    // becomes '?', and the library will then not find that file.
    const std::string source = ToCp932(sourcePath);
    const std::string destination = ToCp932(destinationPath);
    return decode(source.c_str(), destination.c_str(), settings.applicationId.c_str(),
                  settings.toolId.c_str());
}

}  // namespace vonnet
