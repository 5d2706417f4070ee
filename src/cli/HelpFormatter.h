// vonnet-cli's help on CLI11: a command's usage lines first, as written for it, then what it
// does, its arguments and options, and its notes; the overview lists each command by its
// usage. Headings in the language of the run. Also the usage and the name of a command for
// the messages of a wrong command line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace vonnet::cli {

class HelpFormatter final : public CLI::Formatter {
  public:
    HelpFormatter();

    // The usage lines of a command, after its full name: {"FILE [--json]"}. A line that
    // starts with a blank goes on with the one before, under its arguments.
    void SetUsage(const CLI::App* command, std::vector<std::string> lines);

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    // A group's heading as the label of its name ("Options"), if it has one.
    std::string make_group(std::string group, bool is_positional,
                           std::vector<const CLI::Option*> opts) const override;
    std::string make_subcommand(const CLI::App* sub) const override;
    std::string make_option_opts(const CLI::Option* opt) const override;

  private:
    std::map<const CLI::App*, std::vector<std::string>> usages_;
};

// Gives the command its usage lines, when its formatter is a HelpFormatter.
void SetUsage(CLI::App& command, std::vector<std::string> lines);

// "vonnet-cli base-channel set": the program's name and the command's, from the top.
std::string CommandPath(const CLI::App& command);

// The command's help page, and its usage lines alone.
std::string HelpOf(const CLI::App& command);
std::string UsageOf(const CLI::App& command);

// The innermost command the parsed (or partly parsed) command line names: the program
// itself when it names none.
const CLI::App& SelectedCommand(const CLI::App& program);

}  // namespace vonnet::cli
