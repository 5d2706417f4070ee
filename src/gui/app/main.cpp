// vonnet: the desktop program. Copies a settings history into a base unit on USB.
#include <iostream>

#include "core/app/ProgramEnd.h"
#include "core/platform/StandardStreams.h"
#include "gui/app/GuiStartup.h"

int main(int argc, char** argv) {
    vonnet::platform::StandardStreams streams;
    const int status = vonnet::gui::RunDesktopProgram(argc, argv, std::cout, std::cerr);
    return vonnet::EndProgram("vonnet", status, streams);
}
