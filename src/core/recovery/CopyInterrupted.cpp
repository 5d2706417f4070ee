#include "core/recovery/CopyInterrupted.h"

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"

namespace vonnet {

CopyInterrupted::CopyInterrupted()
    : ExceptionVNT(kCopyInterruptedCode, LoadResString(ids::kCopyInterrupted)) {}

}  // namespace vonnet
