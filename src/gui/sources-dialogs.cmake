# The two radio dialogs (templates 134 and 132) over the core's controllers.
list(APPEND vonnet_gui_sources
    dialogs/DialogUnits.h
    dialogs/DlgChangeBaseFreqAndBand.h dialogs/DlgChangeBaseFreqAndBand.cpp
    dialogs/DlgChangeRemoteFreq.h dialogs/DlgChangeRemoteFreq.cpp)
# The copy log's list, opened from the main window's menu.
list(APPEND vonnet_gui_sources dialogs/CopyLogDialog.h dialogs/CopyLogDialog.cpp)
# The series copy's window and its answers to the series on the worker thread.
list(APPEND vonnet_gui_sources
    dialogs/SeriesDialog.h dialogs/SeriesDialog.cpp
    dialogs/SeriesWindowUi.h dialogs/SeriesWindowUi.cpp)
