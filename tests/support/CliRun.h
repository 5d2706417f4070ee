// Runs a vonnet-cli command line in the test's process with its output captured.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "core/app/ProgramEnvironment.h"
#include "tests/support/TempDir.h"

namespace vonnet::test {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// The process's own environment, but a copy log in a folder of the test's, never the user's.
inline ProgramEnvironment TestEnvironment() {
    static const TempDir state;
    ProgramEnvironment environment = ReadProgramEnvironment();
    environment.stateHome = state.path().string();
    return environment;
}

inline CliResult Cli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream none;
    const int status = cli::RunCli(args, TestEnvironment(), out, err, none);
    return {status, out.str(), err.str()};
}

// The same with the environment given and the answers to the command's questions as its
// standard input.
inline CliResult Cli(const std::vector<std::string>& args, const ProgramEnvironment& environment,
                     const std::string& answers) {
    std::istringstream in(answers);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunCli(args, environment, out, err, in);
    return {status, out.str(), err.str()};
}

}  // namespace vonnet::test
