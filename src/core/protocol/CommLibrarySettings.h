// Where the USB communication library is found, and loading it from there.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "core/protocol/CommLibrary.h"

namespace vonnet {

inline constexpr char kCommLibraryFileName[] = "libVxLX900Comm.so";

// overridePath (another library file, which the programs take from VONNET_COMM_LIBRARY when
// they start) when it is not empty, otherwise libVxLX900Comm.so in the program's own folder,
// or, when that file is missing and the installed library folder has it,
// <prefix>/lib/vonnet/libVxLX900Comm.so (see ProgramPaths.h). Empty when neither is known
// (the program's path cannot be read), which loads nothing. The library is loaded by this
// path only, never through a search, so a relative overridePath is refused when loading.
std::string CommLibraryPath(const std::string& overridePath);
// The same for a program file at programPath (CommLibraryPath passes the running one's).
std::string CommLibraryPathFor(const std::string& programPath, const std::string& overridePath);

// The library at that full path, or none when it cannot be loaded (not a full path, not
// loadable, or lacking one of its seven functions). Callers treat a missing library as a
// base unit that is not connected: listing finds no unit and no link is opened, so the
// user sees the same wait or failure as with the cable pulled.
std::unique_ptr<CommLibrary> LoadCommLibrary(const std::string& path);

// What a program uses: the library at CommLibraryPath(overridePath), wrapped in the exchange
// trace (to traceOut, standard error by default) when trace is set (VONNET_TRACE=1 at the
// program's start); none as above.
std::unique_ptr<CommLibrary> LoadConfiguredCommLibrary(const std::string& overridePath, bool trace);
std::unique_ptr<CommLibrary> LoadConfiguredCommLibrary(const std::string& overridePath, bool trace,
                                                       std::ostream& traceOut);

}  // namespace vonnet
