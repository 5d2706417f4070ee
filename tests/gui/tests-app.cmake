# The main window and the program: offline, against the emulator, and the built binary.
vonnet_add_gui_test(NAME gui_app_test SOURCES app/VonnetDlgTest.cpp app/AppTestSupport.h)
# The enciphered sample is read through the decoding library beside the test.
add_dependencies(gui_app_test VxCryptFunc)
vonnet_add_gui_test(NAME gui_app_copy_test
    SOURCES app/VonnetDlgCopyTest.cpp app/AppTestSupport.h EMULATOR)
if(TARGET vonnet)
    vonnet_add_gui_test(NAME gui_app_program_test SOURCES app/VonnetProgramTest.cpp)
    target_compile_definitions(gui_app_program_test PRIVATE VONNET_PROGRAM="$<TARGET_FILE:vonnet>")
    add_dependencies(gui_app_program_test vonnet)
endif()
# The windows' fixed texts under the built-in table and the English module, and the
# toolkit's translation that goes with them.
vonnet_add_gui_test(NAME gui_app_texts_test SOURCES app/WindowTextsTest.cpp)
