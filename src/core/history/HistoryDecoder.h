// Runs the history decoding library on one enciphered file: the library is loaded by its
// full path for the call and unloaded after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/history/DecoderSettings.h"

namespace vonnet {

// Calls VxCryptFunc_DeCode(source, destination, applicationId, toolId) with both paths in
// code page 932, as the library takes them. The library's result, or none when the library
// or its function cannot be loaded.
std::optional<std::int32_t> RunHistoryDecoder(const DecoderSettings& settings,
                                              const std::string& sourcePath,
                                              const std::string& destinationPath);

// The library's results that mean the destination holds the plain XML.
inline bool DecoderSucceeded(std::int32_t result) {
    return result == 0 || result == -5;
}

}  // namespace vonnet
