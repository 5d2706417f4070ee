// What every window of the program is given: the prompter its boxes go through, the USB
// library and clock its operations use, and the program's help file and name.
#pragma once

#include <string>

#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"
#include "gui/common/Prompter.h"

namespace vonnet::gui {

struct GuiContext {
    Prompter& prompter;
    CommLibrary& library;
    Clock& clock;
    std::string helpPath;         // the help file beside the program (may not exist)
    std::string applicationName;  // string 2221: caption of the application's boxes
    // The copy log (core/app/CopyLog.h) every write is kept in; empty: none is kept.
    std::string copyLogPath = {};
};

}  // namespace vonnet::gui
