# vonnet_add_fuzzer(name source): a libFuzzer executable fuzz_<name>.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VONNET_FUZZ needs clang (configure with CXX=clang++)")
endif()

function(vonnet_add_fuzzer name source)
    add_executable(fuzz_${name} ${source})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE vonnet_core vonnet_warnings)
endfunction()
