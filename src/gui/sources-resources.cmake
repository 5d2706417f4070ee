# The program icon, compiled into the library (AUTORCC); ProgramIcon() brings it in.
list(APPEND vonnet_gui_sources resources/vonnet.qrc)
