#include "core/base/ExceptionVNT.h"

#include <ctime>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"

namespace vonnet {

ExceptionVNT::ExceptionVNT(std::int32_t code, std::string message)
    : ExceptionVNT(static_cast<std::int64_t>(std::time(nullptr)), code, std::move(message)) {}

ExceptionVNT::ExceptionVNT(std::int64_t time, std::int32_t code, std::string message)
    : time_(time), code_(code), message_(std::move(message)) {}

std::string FailureMessage(std::int32_t code) {
    return FormatText(LoadResString(ids::kFailedWithCode), {std::int64_t{code}});
}

void Require(bool condition, std::string_view message, std::int32_t code) {
    if (condition) {
        return;
    }
    throw ExceptionVNT(code, message.empty() ? FailureMessage(code) : std::string(message));
}

}  // namespace vonnet
