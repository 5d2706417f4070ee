// The parts of the program file's path that name the files found beside it: the
// language module (stem + ".lang") and the help file (stem + ".chm").
#pragma once

#include <string>
#include <string_view>

namespace vonnet {

struct ProgramPathParts {
    std::string directory;  // without the final separator; empty when there is none
    std::string stem;       // last component without its extension
};

ProgramPathParts SplitProgramPath(std::string_view path);

// directory + "/" + stem + extension; with an empty directory the result starts with
// the separator, which names no file beside anything (as an unreadable path should).
std::string BesideProgram(const ProgramPathParts& parts, std::string_view extension);

std::string LanguageModulePath(const ProgramPathParts& parts);
std::string HelpFilePath(const ProgramPathParts& parts);

// A file in the program's folder by its own name (libraries loaded by full path).
std::string FileBesideProgram(const ProgramPathParts& parts, std::string_view fileName);

}  // namespace vonnet
