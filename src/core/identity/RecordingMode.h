// The recording mode of a remote unit as shown in the settings grid.
#pragma once

#include <cstdint>
#include <string>

namespace vonnet {

// Non-zero: "ワンタイム" (string 2129, record once); zero: "エンドレス" (string 2128).
std::string FormatRecordingMode(std::uint8_t mode);

}  // namespace vonnet
