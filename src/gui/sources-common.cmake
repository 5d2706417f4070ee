list(APPEND vonnet_gui_sources common/WindowMessages.cpp)
# The up-down control of the radio dialog's channel box and of the settings list's number boxes.
list(APPEND vonnet_gui_sources common/UpDownControl.h common/UpDownControl.cpp)
# A write's record kept in the copy log, with a warning box when it cannot be.
list(APPEND vonnet_gui_sources common/KeepRecord.h common/KeepRecord.cpp)
# Calls from a worker thread onto a window's thread, posted or waited for.
list(APPEND vonnet_gui_sources common/GuiThreadLink.h common/GuiThreadLink.cpp)
