// What the commands that talk to a base unit share (copy, base-channel, remote-channel):
// their options, the USB library those options name, loaded with its messages and traced
// on request, and the terminal that waits, asks and reports, with Ctrl-C and the time limit
// ending a wait or a question.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Command.h"
#include "cli/TerminalCopyUi.h"
#include "core/app/CopyRecord.h"
#include "core/app/ProgramEnvironment.h"
#include "core/history/SettingsHistory.h"
#include "core/protocol/CommLibrary.h"

namespace vonnet::cli {

struct UnitOptions {
    std::optional<std::string> commLibrary;  // --comm-library PATH
    std::optional<std::string> timeout;      // --timeout SECONDS, a whole number
    bool quiet = false;                      // --quiet: no notices, no progress
    bool verbose = false;                    // --verbose: the exchange trace on standard error
    // --serial SERIAL: the unit to use; without it the wait takes the one supported unit
    // connected, and refuses to choose among several.
    std::optional<std::string> serial;
};

// What a command that a wait or a question stopped has not done, as its line says: "nothing
// was written".
enum class NotDone { Written, Read, Changed };

// The longest --timeout: a day.
inline constexpr std::uint32_t kMaxTimeoutSeconds = 86400;

// Adds the options above to the command.
void AddUnitOptions(CLI::App& command, UnitOptions& options);

// The library to load: --comm-library made absolute against the current folder when it is
// relative (empty when that fails), otherwise the configured one (the environment's
// VONNET_COMM_LIBRARY, or the one beside the program).
std::string UnitLibraryPath(const std::optional<std::string>& option,
                            const ProgramEnvironment& environment);

// Loads the history a command writes into a unit; false after the loading failure on err. A
// note on err says what the file held after an error, which is not in the history and so
// not written.
bool LoadHistoryToWrite(const std::string& path, SettingsHistory& history, std::ostream& err);

class UnitCommandLine {
  public:
    // The library for the command ("copy") loaded, traced when --verbose or VONNET_TRACE=1
    // ask for it, and a terminal over it; none, after a message on standard error naming
    // the command and the path, when the library cannot be located or loaded. Forgets any
    // earlier Ctrl-C.
    static std::unique_ptr<UnitCommandLine> Open(std::string_view command,
                                                 const UnitOptions& options, const CommandIo& io,
                                                 bool assumeYes);

    CommLibrary& library() { return *library_; }
    TerminalCopyUi& terminal() { return *terminal_; }

    // After a wait or a question that did not go on: 130 after Ctrl-C ("vonnet-cli copy:
    // cancelled; nothing was written"), 124 when a wait reached the time limit
    // ("vonnet-cli copy: no base unit was connected within 5 seconds; nothing was
    // written"), each with its line on standard error in the language of the run; none when
    // neither ended it.
    // A wait that found several supported units and no --serial: 2, the units listed.
    std::optional<int> ReportStop(NotDone notDone);

    // The unit --serial names; 0 without it.
    std::uint32_t wanted() const { return wanted_; }

    // Without --serial and with several supported units connected now: 2, the units listed,
    // as a wait that found them says. For remote-channel, which waits only to let the user
    // plug a unit and then tries the base units listed.
    std::optional<int> RefuseIfSeveral();

    // Keeps a write's record in the copy log; a record that cannot be kept is a warning on
    // standard error.
    void Keep(const CopyRecord& record);

  private:
    int ListSeveral(const std::vector<std::uint32_t>& units);

    UnitCommandLine(std::string_view command, std::optional<std::uint32_t> timeoutSeconds,
                    std::unique_ptr<CommLibrary> library, const CommandIo& io,
                    TerminalCopyOptions options);

    std::string command_;
    std::optional<std::uint32_t> timeoutSeconds_;
    std::uint32_t wanted_ = 0;
    std::string logPath_;
    std::ostream& err_;
    std::unique_ptr<CommLibrary> library_;
    std::unique_ptr<TerminalCopyUi> terminal_;
};

}  // namespace vonnet::cli
