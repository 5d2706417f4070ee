// vonnet-emu: the emulator's daemon and its control commands.
#include <iostream>
#include <string>
#include <vector>

#include "emulator/cli/EmuCli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vonnet::emu::cli::RunEmu(args, std::cout, std::cerr);
}
