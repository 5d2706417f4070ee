#include "core/history/LoadFailure.h"

#include <utility>

namespace vonnet {

HistoryLoadError::HistoryLoadError(std::int32_t code, std::string message, LoadProblem problem,
                                   int systemError, SectionsRead read)
    : ExceptionVNT(code, message.empty() ? FailureMessage(code) : std::move(message)),
      problem_(problem),
      systemError_(systemError),
      read_(std::move(read)) {}

}  // namespace vonnet
