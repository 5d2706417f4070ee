// A command of vonnet-cli as the command line runs it: the subcommand that parses its
// arguments, and what runs once they are parsed, with the program's environment and its
// standard streams.
#pragma once

#include <functional>
#include <istream>
#include <ostream>

#include "core/app/ProgramEnvironment.h"

namespace CLI {
class App;
}

namespace vonnet::cli {

struct CommandIo {
    const ProgramEnvironment& environment;
    std::ostream& out;
    std::ostream& err;
    std::istream& in;
    // Whether the streams are the program's standard output and error on a terminal: the
    // progress of a copy is drawn only there, and binary output is not written there.
    bool outIsTerminal = false;
    bool errIsTerminal = false;
};

// Runs a command whose arguments have been parsed: its exit status.
using CommandRun = std::function<int(const CommandIo& io)>;

// A command added to the program's command line, and what runs it when it is the one named.
struct AddedCommand {
    CLI::App* command;
    CommandRun run;
};

}  // namespace vonnet::cli
