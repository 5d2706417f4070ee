# The two radio dialogs against the window tests' emulator.
vonnet_add_gui_test(NAME gui_dialogs_base_test
    SOURCES dialogs/DlgChangeBaseFreqAndBandTest.cpp dialogs/DialogTestSupport.h EMULATOR)
vonnet_add_gui_test(NAME gui_dialogs_remote_test
    SOURCES dialogs/DlgChangeRemoteFreqTest.cpp dialogs/DialogTestSupport.h EMULATOR)
# The copy log's list, on a log of a temporary state folder.
vonnet_add_gui_test(NAME gui_dialogs_log_test SOURCES dialogs/CopyLogDialogTest.cpp)
# The series window driving series copies into the window tests' emulator.
vonnet_add_gui_test(NAME gui_dialogs_series_test SOURCES dialogs/SeriesDialogTest.cpp EMULATOR
    TIMEOUT 240)
