// What is wrong with a command line, in the language of the run: CLI11's reports told again
// in our words, naming the options and values CLI11 named, and the commands' own refusals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

namespace vonnet::cli {

// A command's own refusal of its command line, thrown from its checks with its final text
// ("give show or set"). A requirement unmet, as CLI11's own: an argument nothing took is
// named before it.
class CommandLineRefusal : public CLI::RequiredError {
  public:
    explicit CommandLineRefusal(std::string text);
};

// The error's text for the user: a refusal's own; a value a check of ours refused as CLI11
// put it ("--timeout: " and our words); a report of CLI11 in one of the forms it words them
// in (CLI11 2.x: "FILE is required", "--quiet excludes --verbose", "--band: 1 required
// NUMBER missing" ...) as the string table words it; any other report inside a sentence
// that says the command line is wrong.
std::string CommandLineErrorText(const CLI::Error& error);

// "The following argument was not expected: b.dat", for the arguments no option or command
// took (one or more, in the order given).
std::string UnexpectedArgumentsText(const std::vector<std::string>& arguments);

}  // namespace vonnet::cli
