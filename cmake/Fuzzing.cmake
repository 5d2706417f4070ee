# vonnet_add_fuzzer(name source [LIBS lib...]): the fuzz target fuzz_<name>, linked with
# vonnet_core and the LIBS given (the emulator's libraries, the container). With VONNET_FUZZ
# it is a libFuzzer executable; in the test build it is replay_<name>, which runs every saved
# input of fuzz/corpus/<name>/ through the same entry point as one CTest test.
if(VONNET_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VONNET_FUZZ needs clang (configure with CXX=clang++)")
endif()

function(vonnet_add_fuzzer name source)
    cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
    if(VONNET_FUZZ)
        set(target fuzz_${name})
        add_executable(${target} ${source})
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        set(target replay_${name})
        add_executable(${target} ${source} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
        add_test(NAME fuzz_corpus_${name}
            COMMAND ${target} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
        set_tests_properties(fuzz_corpus_${name} PROPERTIES LABELS unit TIMEOUT 120)
    endif()
    target_link_libraries(${target} PRIVATE vonnet_core ${F_LIBS} vonnet_warnings)
    set(VONNET_FUZZ_TARGET ${target} PARENT_SCOPE)
endfunction()
