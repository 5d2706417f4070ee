# Warning flags shared by every target of the project.
add_library(vonnet_warnings INTERFACE)
target_compile_options(vonnet_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wsign-conversion -Wnull-dereference -Wformat=2
    $<$<BOOL:${VONNET_WERROR}>:-Werror>)
