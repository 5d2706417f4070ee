// The program's help file: handed to the desktop's viewer, and the user told plainly when
// there is no help file beside the program or nothing would show it.
#pragma once

#include <string>

class QWidget;

namespace vonnet::gui {

class Prompter;

// What became of a request for the help file.
enum class HelpOutcome {
    Opened,    // the desktop took the file
    Missing,   // no file at the help path: string 2300 and the path shown
    NotShown,  // the desktop has nothing that shows it: string 2301 and the path shown
};

// Opens the help file at helpPath with the desktop's viewer. The messages are warnings
// over parent, captioned with the application name.
HelpOutcome OpenHelpFile(Prompter& prompter, QWidget* parent, const std::string& helpPath,
                         const std::string& applicationName);

}  // namespace vonnet::gui
