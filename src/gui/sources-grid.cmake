# The settings grid on screen: the rows' item model, the tree view with the grid's editing
# and Tab rules, the cells' delegate, the in-place edit boxes and their balloon tip.
list(APPEND vonnet_gui_sources
    grid/BalloonTipWidget.h grid/BalloonTipWidget.cpp
    grid/GridColours.h
    grid/PropertyEdit.h grid/PropertyEdit.cpp
    grid/PropertyGridDelegate.h grid/PropertyGridDelegate.cpp
    grid/PropertyGridModel.h grid/PropertyGridModel.cpp
    grid/PropertyGridView.h grid/PropertyGridView.cpp
    grid/PropertyGridWidget.h grid/PropertyGridWidget.cpp)
