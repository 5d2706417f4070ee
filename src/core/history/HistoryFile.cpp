#include "core/history/HistoryFile.h"

#include <cerrno>
#include <utility>

#include "core/history/HistoryLimits.h"

namespace vonnet {

namespace {

LoadProblem KindProblem(const platform::FileStatus& status) {
    if (status.kind == platform::FileKind::Folder) {
        return LoadProblem::Folder;
    }
    switch (status.special) {
        case platform::SpecialKind::Device:
            return LoadProblem::Device;
        case platform::SpecialKind::Fifo:
            return LoadProblem::Fifo;
        case platform::SpecialKind::Socket:
            return LoadProblem::Socket;
        case platform::SpecialKind::None:
            break;
    }
    return LoadProblem::NotRegular;
}

LoadProblem ProblemOf(int error, const std::string& path, const platform::FileStatus& opened) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return LoadProblem::Missing;
        case ELOOP:
            return LoadProblem::LinkLoop;
        case EFBIG:
            return LoadProblem::TooLarge;
        case EINVAL:
            return KindProblem(opened);
        case ENXIO:
            // A socket cannot be opened at all; what it is shows only from a look at it.
            return KindProblem(platform::StatusOf(path, platform::Links::Follow));
        default:
            return LoadProblem::Unreadable;
    }
}

}  // namespace

HistoryFileBytes ReadHistoryFile(const std::string& path) {
    platform::FileContent content = platform::ReadRegularFile(path, history_limits::kMaxFileBytes);
    HistoryFileBytes file;
    file.status = content.status;
    if (content.error != 0) {
        file.problem =
            path.empty() ? LoadProblem::Missing : ProblemOf(content.error, path, content.status);
        file.systemError = content.error;
        return file;
    }
    file.bytes = std::move(content.bytes);
    return file;
}

}  // namespace vonnet
