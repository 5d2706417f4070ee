/*
 * Splits the program's path into folder and stem and joins them again into the names of files
 * beside it. The module and help paths differ only in the extension given to BesideProgram.
 */
#include "app/ProgramPaths.h"

namespace vonnet {

namespace {

std::size_t LastSeparator(std::string_view path) {
#ifdef _WIN32
    // Windows accepts both separators, so the last of either kind ends the folder.
    return path.find_last_of("\\/");
#else
    return path.rfind('/');
#endif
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
    // Only the last extension is cut: "tool.exe" gives "tool", "a.b.exe" gives "a.b", and ".tool"
    // stays whole.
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
    return BesideProgram(parts, ".lang");
}

std::string HelpFilePath(const ProgramPathParts& parts) {
    return BesideProgram(parts, ".chm");
}

}  // namespace vonnet
