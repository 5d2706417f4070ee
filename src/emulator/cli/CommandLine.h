// What vonnet-emu's commands share: taking the --socket option and flags out of the
// arguments, reading serial numbers, and turning outcomes into exit statuses.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/client/ControlClient.h"

namespace vonnet::emu::cli {

class CommandLine {
  public:
    explicit CommandLine(std::span<const std::string> args);

    // Takes "--name VALUE" or "--name=VALUE" out of the arguments; false with an error
    // when the value is missing or the option is given twice.
    bool TakeOption(std::string_view name, std::optional<std::string>& value);
    // Takes "--name" out; true when it was there.
    bool TakeFlag(std::string_view name);
    // Takes --socket: the daemon's socket path, with the default when absent.
    bool TakeSocket(std::string& path);

    // The arguments left; an error for any left that looks like an option.
    bool NoOptionsLeft();
    const std::vector<std::string>& rest() const { return rest_; }
    const std::string& error() const { return error_; }

  private:
    std::vector<std::string> rest_;
    std::string error_;
};

// 1 to 8 hexadecimal digits, with or without "0x"; not 0, which names no unit.
std::optional<std::uint32_t> ParseSerial(std::string_view text);

// Writes "vonnet-emu: error" and gives the exit status of the outcome.
int Report(const ControlOutcome& outcome, std::ostream& err);
// A wrong command line: the message, a hint, exit status 2.
int UsageError(std::string_view command, std::string_view message, std::ostream& err);

bool WantsHelp(std::span<const std::string> args);

}  // namespace vonnet::emu::cli
