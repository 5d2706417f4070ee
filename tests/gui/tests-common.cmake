# The calls of a worker thread onto a window's thread.
vonnet_add_gui_test(NAME gui_common_thread_link_test SOURCES common/GuiThreadLinkTest.cpp)
