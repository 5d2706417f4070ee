# The settings grid on screen: behaviour over rows of the tests' own, and the settings
# lists of the sample histories and of a history with 1000 remote units.
vonnet_add_gui_test(NAME gui_grid_test SOURCES grid/PropertyGridWidgetTest.cpp grid/GridHarness.h)
vonnet_add_gui_test(NAME gui_grid_settings_test
    SOURCES grid/SettingsGridWidgetTest.cpp grid/GridHarness.h)
