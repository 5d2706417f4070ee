// The copy stopped on request (Ctrl-C, a signal) before its next request to the unit.
#pragma once

#include <cstdint>

#include "core/base/ExceptionVNT.h"

namespace vonnet {

// The code of an interrupted copy.
inline constexpr std::int32_t kCopyInterruptedCode = 2800;

// code() 2800, the text 2800 in the language in use: "書き込みを中断しました。". What was
// written before it stays written.
class CopyInterrupted : public ExceptionVNT {
  public:
    CopyInterrupted();
};

}  // namespace vonnet
