// vonnet: the desktop program. Copies a settings history into a base unit on USB.
#include <iostream>

#include "gui/app/GuiStartup.h"

int main(int argc, char** argv) {
    return vonnet::gui::RunDesktopProgram(argc, argv, std::cout, std::cerr);
}
