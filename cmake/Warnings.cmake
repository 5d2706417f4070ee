# Warning flags shared by every target of the project. -Wnull-dereference is left out: at -O2
# GCC 12 reports it inside libstdc++'s stream buffers, where no null pointer can occur.
add_library(vonnet_warnings INTERFACE)
target_compile_options(vonnet_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wsign-conversion -Wformat=2
    $<$<BOOL:${VONNET_WERROR}>:-Werror>)
