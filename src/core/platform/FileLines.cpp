#include "core/platform/FileLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vonnet::platform {

namespace {

constexpr std::size_t kBlockBytes = 65536;

// Gathers the bytes of one line at a time, dropping what goes beyond the bound.
class LineSplitter {
  public:
    LineSplitter(std::size_t maxLineBytes, const LineHandler& each)
        : maxLineBytes_(maxLineBytes), each_(each) {}

    void Take(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            Gather(bytes.substr(0, end));
            if (end == std::string_view::npos) {
                return;
            }
            EndLine();
            bytes.remove_prefix(end + 1);
        }
    }

    // The last line, when the file does not end in a line break.
    void Finish() {
        if (!line_.empty() || tooLong_) {
            EndLine();
        }
    }

  private:
    void Gather(std::string_view part) {
        if (tooLong_) {
            return;
        }
        if (line_.size() + part.size() > maxLineBytes_) {
            tooLong_ = true;
            line_.clear();
            line_.shrink_to_fit();
            return;
        }
        line_ += part;
    }

    void EndLine() {
        each_(tooLong_ ? std::string_view() : std::string_view(line_), tooLong_);
        line_.clear();
        tooLong_ = false;
    }

    std::size_t maxLineBytes_;
    const LineHandler& each_;
    std::string line_;
    bool tooLong_ = false;
};

}  // namespace

LinesResult ReadFileLines(const std::string& path, std::size_t maxLineBytes,
                          const LineHandler& each) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return {LinesOutcome::Missing, error};
        }
        if (error == ELOOP) {
            return {LinesOutcome::IsLink, error};
        }
        return {LinesOutcome::Failed, error};
    }
    LinesResult result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = {LinesOutcome::Failed, errno};
    } else if (!S_ISREG(info.st_mode)) {
        result = {LinesOutcome::NotRegular, 0};
    } else {
        LineSplitter lines(maxLineBytes, each);
        std::string block(kBlockBytes, '\0');
        for (;;) {
            const ssize_t got = ::read(fd, block.data(), block.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                result = {LinesOutcome::Failed, errno};
                break;
            }
            if (got == 0) {
                lines.Finish();
                break;
            }
            lines.Take(std::string_view(block.data(), static_cast<std::size_t>(got)));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace vonnet::platform
