// vonnet-emu's help texts: the overview of the program, and the layout of each command's
// own usage (usage line first, then what the command does, its arguments and options).
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace vonnet::emu::cli {

// The usage of the whole program, for `vonnet-emu --help` and a command line without a
// command; it ends with the plug options.
std::string Overview();

class HelpFormatter : public CLI::Formatter {
  public:
    HelpFormatter();

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    // Only an option's value name ("--serial HEX"); positionals show their name alone.
    std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace vonnet::emu::cli
