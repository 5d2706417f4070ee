// A decoding library double. It notes its arguments (and whether the destination existed,
// and what the destination path leads to) in the file named by VONNET_FAKE_DECODER_LOG and
// copies the source's bytes to VONNET_FAKE_DECODER_COPY, then does what
// VONNET_FAKE_DECODER_MODE says and reports success:
//   (unset)  takes the decoded file away: closes the descriptor a /proc/self/fd/N path
//            names, or removes any other destination, so that the reader finds nothing
//   oversize writes one byte more than the plain form of a history may have
//   wait     writes a history holding a password, creates VONNET_FAKE_DECODER_READY and
//            waits to be killed
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/history/HistoryLimits.h"

namespace {

constexpr std::string_view kDescriptorPrefix = "/proc/self/fd/";

std::string LinkTarget(const char* path) {
    char target[4096] = {};
    const ssize_t length = readlink(path, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

void Log(const char* source, const char* destination, const char* applicationId,
         const char* toolId) {
    const char* logPath = std::getenv("VONNET_FAKE_DECODER_LOG");
    if (logPath == nullptr) {
        return;
    }
    if (std::FILE* log = std::fopen(logPath, "wb")) {
        std::fprintf(log, "%s\n%s\n%s\n%s\n%d\n%s\n%s\n", source, destination, applicationId,
                     toolId, access(destination, F_OK) == 0 ? 1 : 0, LinkTarget(source).c_str(),
                     LinkTarget(destination).c_str());
        std::fclose(log);
    }
}

void CopySource(const char* source) {
    const char* copyPath = std::getenv("VONNET_FAKE_DECODER_COPY");
    if (copyPath == nullptr) {
        return;
    }
    std::FILE* in = std::fopen(source, "rb");
    std::FILE* out = std::fopen(copyPath, "wb");
    char buffer[4096];
    std::size_t got = 0;
    while (in != nullptr && out != nullptr &&
           (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        std::fwrite(buffer, 1, got, out);
    }
    if (in != nullptr) {
        std::fclose(in);
    }
    if (out != nullptr) {
        std::fclose(out);
    }
}

void TakeAway(const char* destination) {
    const std::string_view path(destination);
    if (path.starts_with(kDescriptorPrefix)) {
        close(std::atoi(destination + kDescriptorPrefix.size()));
    } else {
        unlink(destination);
    }
}

void Write(const char* destination, const std::string& text) {
    if (std::FILE* out = std::fopen(destination, "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
}

[[noreturn]] void WaitToBeKilled(const char* destination) {
    Write(destination,
          "<?xml version=\"1.0\"?><H><UINF><SER>189C1234</SER></UINF>"
          "<NSRV><SMTPPW>fake-decoder-secret</SMTPPW></NSRV></H>");
    if (const char* ready = std::getenv("VONNET_FAKE_DECODER_READY")) {
        Write(ready, "ready");
    }
    for (;;) {
        pause();
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t VxCryptFunc_DeCode(
    const char* source, const char* destination, const char* applicationId, const char* toolId) {
    Log(source, destination, applicationId, toolId);
    CopySource(source);
    const char* mode = std::getenv("VONNET_FAKE_DECODER_MODE");
    if (mode == nullptr) {
        TakeAway(destination);
    } else if (std::strcmp(mode, "oversize") == 0) {
        Write(destination, std::string(vonnet::history_limits::kMaxPlainBytes + 1, ' '));
    } else if (std::strcmp(mode, "wait") == 0) {
        WaitToBeKilled(destination);
    }
    return 0;
}
