list(APPEND vonnet_gui_sources wait/WaitUnitDialog.h wait/WaitUnitDialog.cpp
    wait/WaitTicks.h wait/WaitTicks.cpp)
# The copy's window side lives beside the wait it uses.
list(APPEND vonnet_gui_sources app/GuiCopyUi.h app/GuiCopyUi.cpp
    app/CopyProgressDialog.h app/CopyProgressDialog.cpp)
