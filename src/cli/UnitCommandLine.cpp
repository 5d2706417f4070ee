/*
 * Turns the options shared by the commands that talk to a base unit into a loaded library with a
 * terminal over it, and a stopped wait or question into a message and an exit status.
 * AddUnitOptions attaches checks to the option texts; Open later converts those texts to numbers,
 * loads the library and returns null when that fails. The resulting object owns library and
 * terminal together. ReportStop reads what the terminal's last wait left behind, so it belongs
 * before the next wait, which resets that state.
 */
#include "cli/UnitCommandLine.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/NumberArgument.h"
#include "core/app/CopyLog.h"
#include "core/app/HistoryLoading.h"
#include "core/base/StringIds.h"
#include "core/identity/ModelName.h"
#include "core/platform/Terminal.h"
#include "core/protocol/CommLibrarySettings.h"
#include "core/protocol/ExchangeTrace.h"
#include "core/wait/WaitForBaseUnit.h"

namespace vonnet::cli {

namespace {

constexpr std::uint32_t kMillisecondsPerSecond = 1000;

// The library at the path, or none after the message saying why not.
std::unique_ptr<CommLibrary> LoadLibrary(std::string_view command, const std::string& path,
                                         bool fromOption, std::ostream& err) {
    const std::string prefix = "vonnet-cli " + std::string(command) + ": ";
    if (path.empty()) {
        err << prefix << Text(ids::kCliLibraryNotLocated, {kCommLibraryEnvironment}) << "\n";
        return nullptr;
    }
    // UnitLibraryPath has already resolved a relative --comm-library against the current folder; a
    // configured path gets no such step there, and a relative one is refused here.
    if (!std::filesystem::path(path).is_absolute()) {
        err << prefix
            << Text(ids::kCliLibraryNotAFullPath,
                    {path, fromOption ? "--comm-library" : kCommLibraryEnvironment})
            << "\n";
        return nullptr;
    }
    // With the error_code overload, a path that cannot be examined counts as no file and gets the
    // message below instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        err << prefix << Text(ids::kCliNoLibraryAt, {path}) << "\n";
        return nullptr;
    }
    std::unique_ptr<CommLibrary> library = LoadCommLibrary(path);
    if (!library) {
        err << prefix << Text(ids::kCliLibraryNotLoaded, {path}) << "\n";
    }
    return library;
}

// Written leaves the switch for the last return, so the function has a result for every value.
// Without a default label, compilers can warn when a new enumerator is not handled.
int NothingWasId(NotDone notDone) {
    switch (notDone) {
        case NotDone::Written:
            break;
        case NotDone::Read:
            return ids::kCliNothingWasRead;
        case NotDone::Changed:
            return ids::kCliNothingWasChanged;
    }
    return ids::kCliNothingWasWritten;
}

}  // namespace

// The parser keeps references to the fields of options and fills them while parsing, so options
// must outlive the command's parse. Numbers stay texts here and are converted in Open.
void AddUnitOptions(CLI::App& command, UnitOptions& options) {
    command.add_option("--comm-library", options.commLibrary, Text(ids::kCliCommLibraryOption))
        ->option_text("PATH")
        ->type_name("PATH")
        ->check(NotEmpty("PATH"));
    command
        .add_option("--timeout", options.timeout,
                    Text(ids::kCliTimeoutOption, {std::int64_t{kMaxTimeoutSeconds}}))
        ->option_text("SECONDS")
        ->type_name("SECONDS")
        ->check(WholeNumberIn(0, kMaxTimeoutSeconds));
    CLI::Option* quiet = command.add_flag("-q,--quiet", options.quiet, Text(ids::kCliQuietOption));
    CLI::Option* verbose =
        command.add_flag("-v,--verbose", options.verbose, Text(ids::kCliVerboseOption));
    // The exclusion works both ways: giving the two flags together is a parse error, in either
    // order.
    quiet->excludes(verbose);
    command.add_option("--serial", options.serial, Text(ids::kSerialOption))
        ->option_text("SERIAL")
        ->type_name("SERIAL")
        ->check(SerialNumber());
}

bool LoadHistoryToWrite(const std::string& path, SettingsHistory& history, std::ostream& err) {
    if (const auto failure = LoadHistoryForUser(history, path)) {
        err << *failure << "\n";
        return false;
    }
    // A partly read history is still accepted: the note is printed and the result stays true.
    if (const auto note = PartialReadNote(history)) {
        err << *note << "\n";
    }
    return true;
}

std::string UnitLibraryPath(const std::optional<std::string>& option,
                            const ProgramEnvironment& environment) {
    if (!option) {
        return CommLibraryPath(environment.commLibrary);
    }
    const std::filesystem::path path(*option);
    if (path.is_absolute()) {
        return path.string();
    }
    // Run in /a/b, "../lib/x.so" becomes /a/b/../lib/x.so and then /a/lib/x.so. A failure gives
    // the empty string, which LoadLibrary reports as not located.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

std::unique_ptr<UnitCommandLine> UnitCommandLine::Open(std::string_view command,
                                                       const UnitOptions& options,
                                                       const CommandIo& io, bool assumeYes) {
    std::unique_ptr<CommLibrary> library =
        LoadLibrary(command, UnitLibraryPath(options.commLibrary, io.environment),
                    options.commLibrary.has_value(), io.err);
    if (!library) {
        return nullptr;
    }
    // Done before the terminal is built, so that the terminal and library() both use the object
    // WithTrace returns.
    library = WithTrace(std::move(library), io.environment.trace || options.verbose, io.err);

    std::optional<std::uint32_t> timeoutSeconds;
    if (options.timeout) {
        timeoutSeconds = AcceptedNumber(*options.timeout);
    }
    TerminalCopyOptions terminal;
    terminal.assumeYes = assumeYes;
    terminal.showProgress = io.errIsTerminal;
    terminal.quiet = options.quiet;
    if (timeoutSeconds) {
        // The longest limit, 86400 seconds, is 86,400,000 ms and fits 32 bits. A limit of 0 still
        // takes a unit that is already connected, since WaitForUnit checks once before its clock
        // starts.
        terminal.waitLimitMs = *timeoutSeconds * kMillisecondsPerSecond;
    }
    terminal.interrupted = &platform::InterruptRequested();
    terminal.guardInterrupts = true;
    if (options.serial) {
        terminal.wanted = SerialArgument(*options.serial).value_or(0);
    }
    // A named serial settles which unit is meant, so other connected units matter only without
    // one.
    terminal.refuseSeveral = terminal.wanted == 0;
    // A flag left set would end the first wait after one sleep and turn a yes into a no.
    platform::ClearInterruptRequest();
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<UnitCommandLine>(
        new UnitCommandLine(command, timeoutSeconds, std::move(library), io, std::move(terminal)));
}

// Members are initialized in the order of their declaration: wanted_ is read before options is
// moved from, and library_ exists before terminal_ takes a reference to it. Destruction runs the
// other way, so the terminal goes first. The streams of io are held by reference and must outlive
// this object.
UnitCommandLine::UnitCommandLine(std::string_view command,
                                 std::optional<std::uint32_t> timeoutSeconds,
                                 std::unique_ptr<CommLibrary> library, const CommandIo& io,
                                 TerminalCopyOptions options)
    : command_(command),
      timeoutSeconds_(timeoutSeconds),
      wanted_(options.wanted),
      logPath_(CopyLogPath(io.environment)),
      err_(io.err),
      library_(std::move(library)),
      terminal_(std::make_unique<TerminalCopyUi>(*library_, SystemClock(), io.in, io.out, io.err,
                                                 std::move(options))) {}

int UnitCommandLine::ListSeveral(const std::vector<std::uint32_t>& units) {
    err_ << "vonnet-cli " << command_ << ": "
         << Text(ids::kSeveralUnits, {static_cast<std::int64_t>(units.size())}) << "\n";
    for (const std::uint32_t unit : units) {
        err_ << Text(ids::kUnitListLine,
                     {std::int64_t{unit}, std::string_view(ModelNameBySerial(unit))})
             << "\n";
    }
    return kExitUsage;
}

std::optional<int> UnitCommandLine::RefuseIfSeveral() {
    if (wanted_ != 0) {
        return std::nullopt;
    }
    // Asks the library afresh, because the terminal's own list is filled only by a wait.
    const std::vector<std::uint32_t> units = ConnectedBaseUnits(*library_);
    if (units.size() > 1) {
        return ListSeveral(units);
    }
    return std::nullopt;
}

// Returns nothing, so a log that cannot be written does not change the command's exit status.
void UnitCommandLine::Keep(const CopyRecord& record) {
    if (const auto warning = AppendCopyLog(logPath_, record)) {
        err_ << *warning << "\n";
    }
}

// The order decides which reason is told: several units first, then Ctrl-C, then the time limit. A
// question answered no matches none of them, and the caller picks the status itself.
std::optional<int> UnitCommandLine::ReportStop(NotDone notDone) {
    const std::string prefix = "vonnet-cli " + command_ + ": ";
    const std::string nothingWas = Text(NothingWasId(notDone));
    if (const std::vector<std::uint32_t>& units = terminal_->severalUnits(); !units.empty()) {
        return ListSeveral(units);
    }
    if (platform::InterruptRequested().load()) {
        err_ << prefix << Text(ids::kCliCancelled, {nothingWas}) << "\n";
        return kExitInterrupted;
    }
    if (terminal_->timedOut() && timeoutSeconds_) {
        const int id =
            *timeoutSeconds_ == 1 ? ids::kCliNoUnitWithinSecond : ids::kCliNoUnitWithinSeconds;
        err_ << prefix << Text(id, {std::int64_t{*timeoutSeconds_}, nothingWas}) << "\n";
        return kExitTimedOut;
    }
    return std::nullopt;
}

}  // namespace vonnet::cli
