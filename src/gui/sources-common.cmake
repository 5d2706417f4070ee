list(APPEND vonnet_gui_sources common/WindowMessages.cpp)
# The up-down control of the radio dialog's channel box and of the settings list's number boxes.
list(APPEND vonnet_gui_sources common/UpDownControl.h common/UpDownControl.cpp)
