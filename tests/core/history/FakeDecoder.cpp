// A decoding library double: it notes its arguments (and whether the destination existed)
// in the file named by VONNET_FAKE_DECODER_LOG, then removes the destination and reports
// success, so that the reader finds no decoded file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) std::int32_t VxCryptFunc_DeCode(
    const char* source, const char* destination, const char* applicationId, const char* toolId) {
    if (const char* logPath = std::getenv("VONNET_FAKE_DECODER_LOG")) {
        if (std::FILE* log = std::fopen(logPath, "wb")) {
            std::fprintf(log, "%s\n%s\n%s\n%s\n%d\n", source, destination, applicationId, toolId,
                         access(destination, F_OK) == 0 ? 1 : 0);
            std::fclose(log);
        }
    }
    unlink(destination);
    return 0;
}
