#include "core/base/ProgramPaths.h"

#include <filesystem>
#include <system_error>

namespace vonnet {

namespace {

std::size_t LastSeparator(std::string_view path) {
#ifdef _WIN32
    return path.find_last_of("\\/");
#else
    return path.rfind('/');
#endif
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The data folder's file for the program's stem, or the file beside the program.
std::string BesideOrInstalled(const ProgramPathParts& parts, std::string_view extension) {
    const std::string fileName = parts.stem + std::string(extension);
    return FirstExistingFile({BesideProgram(parts, extension),
                              InstalledFile(parts.directory, kInstalledDataFolder, fileName)});
}

}  // namespace

ProgramPathParts SplitProgramPath(std::string_view path) {
    ProgramPathParts parts;
    const std::size_t separator = LastSeparator(path);
    std::string_view name = path;
    if (separator != std::string_view::npos) {
        parts.directory = std::string(path.substr(0, separator));
        name = path.substr(separator + 1);
    }
    const std::size_t dot = name.rfind('.');
    // A leading dot names a hidden file, not an extension.
    parts.stem =
        std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
    return parts;
}

std::string FileBesideProgram(const ProgramPathParts& parts, std::string_view fileName) {
    return parts.directory + "/" + std::string(fileName);
}

std::string BesideProgram(const ProgramPathParts& parts, std::string_view extension) {
    return FileBesideProgram(parts, parts.stem + std::string(extension));
}

std::string LanguageModulePath(const ProgramPathParts& parts) {
    return BesideOrInstalled(parts, ".lang");
}

std::string HelpFilePath(const ProgramPathParts& parts) {
    return BesideOrInstalled(parts, ".chm");
}

std::string InstalledFile(std::string_view programDirectory, std::string_view folder,
                          std::string_view fileName) {
    const std::size_t separator = LastSeparator(programDirectory);
    if (programDirectory.empty() || separator == std::string_view::npos) {
        return {};
    }
    // "/bin" has the root as its prefix: the data folder is then /share/vonnet.
    return std::string(programDirectory.substr(0, separator)) + "/" + std::string(folder) + "/" +
           std::string(fileName);
}

std::string FirstExistingFile(std::initializer_list<std::string> paths) {
    const std::string* first = nullptr;
    for (const std::string& path : paths) {
        if (path.empty()) {
            continue;
        }
        if (IsFile(path)) {
            return path;
        }
        if (first == nullptr) {
            first = &path;
        }
    }
    return first != nullptr ? *first : std::string();
}

}  // namespace vonnet
