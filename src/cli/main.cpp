// vonnet-cli: reads settings histories and works with base units from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "core/app/Startup.h"

int main(int argc, char** argv) {
    // The texts come from the desktop program's language module beside this one.
    vonnet::StartApplication(vonnet::RunningProgramAs("vonnet"));
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vonnet::cli::RunCli(args, std::cout, std::cerr);
}
