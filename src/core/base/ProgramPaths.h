// The parts of the program file's path that name the files found beside it: the
// language module (stem + ".lang") and the help file (stem + ".chm"); and, for an
// installed program, the second place those files and the run-time libraries are found.
#pragma once

#include <initializer_list>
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

// The program's own language module and the help file: beside the program when that file
// exists, otherwise the installed data folder's file of the same name when that one exists,
// otherwise the file beside the program (which then loads nothing). The module is the last
// choice of a run's language (core/app/LanguageChoice.h).
std::string LanguageModulePath(const ProgramPathParts& parts);
std::string HelpFilePath(const ProgramPathParts& parts);

// A file in the program's folder by its own name (libraries loaded by full path).
std::string FileBesideProgram(const ProgramPathParts& parts, std::string_view fileName);

// The installed layout, relative to the folder above the program's (the prefix: /usr for
// /usr/bin/vonnet): programs in bin/, data in share/vonnet/, the libraries the programs
// load at run time in lib/vonnet/. Kept out of lib/ itself so that no library search ever
// finds them. Found from the program's own path, so an installed tree can be moved.
inline constexpr char kInstalledDataFolder[] = "share/vonnet";
inline constexpr char kInstalledLibraryFolder[] = "lib/vonnet";

// prefix + "/" + folder + "/" + fileName, where the prefix is programDirectory without its
// last component. Empty when the folder has no parent that a full path can name (empty, or
// a relative folder of one component), so that nothing is looked up there.
std::string InstalledFile(std::string_view programDirectory, std::string_view folder,
                          std::string_view fileName);

// The first of the paths that names an existing file; the first path when none does.
// Empty paths are skipped.
std::string FirstExistingFile(std::initializer_list<std::string> paths);

}  // namespace vonnet
