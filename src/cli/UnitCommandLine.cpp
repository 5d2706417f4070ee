#include "cli/UnitCommandLine.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/NumberArgument.h"
#include "core/platform/Terminal.h"
#include "core/protocol/CommLibrarySettings.h"
#include "core/protocol/ExchangeTrace.h"

namespace vonnet::cli {

namespace {

constexpr std::uint32_t kMillisecondsPerSecond = 1000;

// The library at the path, or none after the message saying why not.
std::unique_ptr<CommLibrary> LoadLibrary(std::string_view command, const std::string& path,
                                         bool fromOption, std::ostream& err) {
    const std::string prefix = "vonnet-cli " + std::string(command) + ": ";
    if (path.empty()) {
        err << prefix << "the USB communication library cannot be located; set "
            << kCommLibraryEnvironment << " to its full path or give --comm-library PATH\n";
        return nullptr;
    }
    if (!std::filesystem::path(path).is_absolute()) {
        err << prefix << "the USB communication library must be named by a full path, not '" << path
            << "' (" << (fromOption ? "--comm-library" : kCommLibraryEnvironment) << ")\n";
        return nullptr;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        err << prefix << "there is no USB communication library at " << path << "\n";
        return nullptr;
    }
    std::unique_ptr<CommLibrary> library = LoadCommLibrary(path);
    if (!library) {
        err << prefix << "the USB communication library " << path
            << " cannot be loaded, or lacks one of its seven functions\n";
    }
    return library;
}

}  // namespace

void AddUnitOptions(CLI::App& command, UnitOptions& options) {
    command
        .add_option("--comm-library", options.commLibrary,
                    "the USB communication library to load; a relative PATH is\n"
                    "taken from the current folder. Without it, $VONNET_COMM_LIBRARY\n"
                    "(a full path), else libVxLX900Comm.so beside the program\n"
                    "(or, installed, in PREFIX/lib/vonnet; PREFIX is the folder\n"
                    "above the program's)")
        ->option_text("PATH")
        ->type_name("PATH")
        ->check(NotEmpty("a PATH"));
    command
        .add_option("--timeout", options.timeout,
                    "give up a wait for a base unit after SECONDS (0 to " +
                        std::to_string(kMaxTimeoutSeconds) +
                        ")\nwith exit status 124; without it a wait lasts until a\n"
                        "unit comes")
        ->option_text("SECONDS")
        ->type_name("SECONDS")
        ->check(WholeNumberIn(0, kMaxTimeoutSeconds));
    CLI::Option* quiet =
        command.add_flag("-q,--quiet", options.quiet,
                         "no notices: neither the wait's instruction nor the progress,\n"
                         "a confirmation taken as yes, or what was not done (not with\n"
                         "--verbose)");
    CLI::Option* verbose =
        command.add_flag("-v,--verbose", options.verbose,
                         "every exchange with the unit on standard error, one line\n"
                         "each, secrets masked (as VONNET_TRACE=1)");
    quiet->excludes(verbose);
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
        terminal.waitLimitMs = *timeoutSeconds * kMillisecondsPerSecond;
    }
    terminal.interrupted = &platform::InterruptRequested();
    terminal.guardInterrupts = true;
    platform::ClearInterruptRequest();
    return std::unique_ptr<UnitCommandLine>(
        new UnitCommandLine(command, timeoutSeconds, std::move(library), io, std::move(terminal)));
}

UnitCommandLine::UnitCommandLine(std::string_view command,
                                 std::optional<std::uint32_t> timeoutSeconds,
                                 std::unique_ptr<CommLibrary> library, const CommandIo& io,
                                 TerminalCopyOptions options)
    : command_(command),
      timeoutSeconds_(timeoutSeconds),
      err_(io.err),
      library_(std::move(library)),
      terminal_(std::make_unique<TerminalCopyUi>(*library_, SystemClock(), io.in, io.out, io.err,
                                                 std::move(options))) {}

std::optional<int> UnitCommandLine::ReportStop(std::string_view nothingWas) {
    const std::string prefix = "vonnet-cli " + command_ + ": ";
    if (platform::InterruptRequested().load()) {
        err_ << prefix << "cancelled; nothing was " << nothingWas << "\n";
        return kExitInterrupted;
    }
    if (terminal_->timedOut() && timeoutSeconds_) {
        err_ << prefix << "no base unit was connected within " << *timeoutSeconds_
             << (*timeoutSeconds_ == 1 ? " second" : " seconds") << "; nothing was " << nothingWas
             << "\n";
        return kExitTimedOut;
    }
    return std::nullopt;
}

}  // namespace vonnet::cli
