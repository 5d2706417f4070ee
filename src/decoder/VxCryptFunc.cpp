// The stand-in history decoding library: reads a container (HistoryContainer.h) and writes
// its plain XML.
#include "core/history/VxCryptFunc.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "core/text/Cp932.h"
#include "decoder/HistoryContainer.h"

namespace {

using vonnet::Bytes;
namespace container = vonnet::container;

// The caller hands paths in code page 932, as a Windows program calling the ANSI file
// functions would; the file system here names files in UTF-8.
std::string FileSystemPath(const char* cp932Path) {
    return vonnet::FromCp932(cp932Path);
}

bool ReadFile(const std::string& path, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // read() turns the buffer's failure (a folder, say) into badbit instead of throwing.
    std::array<char, 16384> buffer{};
    while (in.read(buffer.data(), buffer.size()), in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer.data(), buffer.data() + in.gcount());
    }
    return !in.bad();
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

int32_t DeCode(const char* source, const char* destination, const char* applicationId,
               const char* toolId) {
    if (source == nullptr || destination == nullptr || applicationId == nullptr ||
        toolId == nullptr) {
        return container::kBadArgument;
    }
    const std::string_view application(applicationId);
    if (application.size() != container::kApplicationIdLength ||
        std::strlen(toolId) != container::kToolIdLength) {
        return container::kBadArgument;
    }
    Bytes file;
    if (!ReadFile(FileSystemPath(source), file)) {
        return container::kSourceUnreadable;
    }
    Bytes xml;
    const int result = container::Decode(file, application, xml);
    if (result != container::kOk && result != container::kOkTrailingBytes) {
        return result;
    }
    if (!WriteFile(FileSystemPath(destination), xml)) {
        return container::kDestinationUnwritable;
    }
    return result;
}

}  // namespace

extern "C" int32_t VxCryptFunc_DeCode(const char* source, const char* destination,
                                      const char* applicationId, const char* toolId) {
    // Nothing may leave a C function by exception (allocation failures included).
    try {
        return DeCode(source, destination, applicationId, toolId);
    } catch (...) {
        return container::kCorrupt;
    }
}
