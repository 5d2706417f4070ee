/*
 * Carries the reason a run stopped from the failing phase into the command. The executor throws a
 * derived class, catches it as CmdException and calls the virtual WriteInto, so the class decides
 * whether its code shows in detail. Status is not written here; the executor clears it beforehand
 * when a run stops at a poll or cancel send.
 */
#include "core/protocol/CmdException.h"

#include "core/protocol/CmdBase.h"

namespace vonnet {

std::int32_t LibraryFailureCode(std::int32_t r) {
    return static_cast<std::int32_t>(1000u - static_cast<std::uint32_t>(r));
}

CmdException::CmdException(std::shared_ptr<CmdBase> failed, std::int16_t failedStep,
                           std::int32_t failureCode)
    : command(std::move(failed)), step(failedStep), code(failureCode) {}

CmdException::~CmdException() = default;

const char* CmdException::what() const noexcept {
    return "device command failed";
}

// Leaves detail alone, so after a refused reply the unit's own status and detail stay readable;
// the code remains in the exception.
void CmdException::WriteInto(CmdBase& target) const {
    target.step = step;
}

CmdExceptionError::CmdExceptionError(std::shared_ptr<CmdBase> failed, std::int16_t failedStep,
                                     std::int32_t error)
    : CmdException(std::move(failed), failedStep, error) {}

CmdExceptionDllError::CmdExceptionDllError(std::shared_ptr<CmdBase> failed, std::int16_t failedStep,
                                           std::int32_t result)
    : CmdException(std::move(failed), failedStep, LibraryFailureCode(result)), r(result) {}

void CmdExceptionDllError::WriteInto(CmdBase& target) const {
    target.step = step;
    // detail is 16 bits wide: the codes the library gives (1020 to 1028) fit unchanged.
    target.detail = static_cast<std::uint16_t>(code);
}

CmdExceptionCancel::CmdExceptionCancel(std::shared_ptr<CmdBase> failed, std::int16_t failedStep)
    : CmdException(std::move(failed), failedStep, 1) {}

CmdExceptionTimeout::CmdExceptionTimeout(std::shared_ptr<CmdBase> failed, std::int16_t failedStep)
    : CmdException(std::move(failed), failedStep, 0) {}

// The code is 0, so detail becomes 0 and step is what shows where polling stopped.
void CmdExceptionTimeout::WriteInto(CmdBase& target) const {
    target.step = step;
    target.detail = static_cast<std::uint16_t>(code);
}

}  // namespace vonnet
