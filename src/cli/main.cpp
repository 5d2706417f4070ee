// vonnet-cli: reads settings histories and works with base units from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "core/app/ProgramEnd.h"
#include "core/app/Startup.h"
#include "core/base/StringIds.h"
#include "core/platform/StandardStreams.h"

int main(int argc, char** argv) {
    vonnet::platform::StandardStreams streams;
    const vonnet::ProgramEnvironment environment = vonnet::ReadProgramEnvironment();
    // The language as the desktop program beside this one would choose it.
    vonnet::StartApplication(vonnet::RunningProgramAs("vonnet"), environment.language);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = vonnet::cli::RunCli(args, environment, std::cout, std::cerr);
    return vonnet::EndProgram("vonnet-cli", status, streams,
                              vonnet::cli::Text(vonnet::ids::kCliOutputNotWritten));
}
