// vonnet-emu: the emulator's daemon and its control commands.
#include <iostream>
#include <string>
#include <vector>

#include "core/app/ProgramEnd.h"
#include "core/platform/StandardStreams.h"
#include "emulator/cli/EmuCli.h"

int main(int argc, char** argv) {
    vonnet::platform::StandardStreams streams;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = vonnet::emu::cli::RunEmu(args, std::cout, std::cerr);
    return vonnet::EndProgram("vonnet-emu", status, streams);
}
