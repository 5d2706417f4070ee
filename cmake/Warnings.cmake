# Warning flags shared by every target of the project.
add_library(vonnet_warnings INTERFACE)
target_compile_options(vonnet_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wsign-conversion -Wformat=2
    $<$<BOOL:${VONNET_WERROR}>:-Werror>)

# GCC 12's flow analysis at -O2 reports out-of-bounds copies, overlapping copies and null
# dereferences inside libstdc++'s vector insertion and stream buffers where none can
# happen (a known family of false alarms). The sanitizer run checks those accesses for real.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vonnet_warnings INTERFACE
        -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
    # Under AddressSanitizer the same analysis also takes libstdc++'s std::function inside
    # <regex> for uninitialised; the sanitizer build runs that code for real.
    if(VONNET_SANITIZE)
        target_compile_options(vonnet_warnings INTERFACE -Wno-maybe-uninitialized)
    endif()
endif()
