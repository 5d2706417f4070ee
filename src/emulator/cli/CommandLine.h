// What vonnet-emu's commands share: their streams, their place on the program's parser, the
// --socket option, serial numbers as arguments, and turning outcomes and wrong command lines
// into messages and exit statuses.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "emulator/client/ControlClient.h"

namespace vonnet::emu::cli {

struct Streams {
    std::ostream& out;  // results
    std::ostream& err;  // notices and errors
};

// A command of vonnet-emu: its subcommand on the program's parser, what runs once the
// command line has parsed (giving the exit status), and what to say when an argument it
// requires is missing.
struct Command {
    CLI::App* parser = nullptr;
    std::function<int()> run;
    std::string missing;
};

// A value refused while the parser runs, in the words the user reads: the checks below
// throw it, and the parser, which only catches its own errors, passes it through.
class UsageProblem : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A subcommand of the program, with its description and its help flag.
CLI::App& AddCommand(CLI::App& program, const std::string& name, const std::string& description);
// --socket PATH, which every command takes; added after the command's own options, so that
// its usage lists it last.
void AddSocketOption(CLI::App& command, std::string& socket);
// Refuses a value that names an option of the command: "NAME needs a value".
CLI::Validator NotAnOptionOf(const CLI::App& command, const std::string& name);

// An option of the command that takes a value: name is its flag ("--serial"). Its value may
// not be one of the command's own options ("--serial --socket PATH" lacks the serial);
// further checks come after that one.
template <typename T>
CLI::Option* AddValueOption(CLI::App& command, const std::string& name, T& value,
                            const std::string& description = {}) {
    return command.add_option(name, value, description)
        ->allow_extra_args(false)
        ->check(NotAnOptionOf(command, name));
}

// The socket the command talks to: the one given, else the configured default.
std::string SocketPath(const std::string& given);

// Refuses a value that is not a serial number with "'TEXT' is not a serial number" and the
// hint after it.
CLI::Validator SerialCheck(std::string hint = {});

// 1 to 8 hexadecimal digits, with or without "0x"; not 0, which names no unit.
std::optional<std::uint32_t> ParseSerial(std::string_view text);

// Writes "vonnet-emu: error" and gives the exit status of the outcome.
int Report(const ControlOutcome& outcome, std::ostream& err);
// A wrong command line: the message, where to read the command's usage, exit status 2.
int UsageError(std::string_view command, std::string_view message, std::ostream& err);

}  // namespace vonnet::emu::cli
