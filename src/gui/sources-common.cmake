list(APPEND vonnet_gui_sources common/WindowMessages.cpp)
