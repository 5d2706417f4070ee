# The desktop program's main window, its start-up and its help.
list(APPEND vonnet_gui_sources
    app/VonnetDlg.h app/VonnetDlg.cpp
    app/GuiStartup.h app/GuiStartup.cpp
    app/HelpFile.h app/HelpFile.cpp)
