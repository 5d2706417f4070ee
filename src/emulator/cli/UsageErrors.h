// The parser's refusals of a command line in vonnet-emu's own words, which name the option
// or the word at fault: "unknown option '--all'", "--serial needs a value".
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace vonnet::emu::cli {

// failed: the command (or the program) whose part of the line was refused; missing: what
// that command says when an argument it requires is missing.
std::string UsageMessage(const CLI::App& failed, const CLI::ParseError& error,
                         std::string_view missing);

}  // namespace vonnet::emu::cli
