vonnet_add_gui_test(NAME gui_wait_test SOURCES wait/WaitUnitDialogTest.cpp wait/ListingProbe.h
    EMULATOR)
vonnet_add_gui_test(NAME gui_copy_ui_test SOURCES wait/GuiCopyUiTest.cpp EMULATOR)
