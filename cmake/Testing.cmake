# vonnet_add_test(NAME name SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s])
# One GoogleTest executable, registered test by test with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

function(vonnet_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 60)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE vonnet_core vonnet_test_support ${T_LIBS}
                          GTest::gtest GTest::gmock GTest::gtest_main vonnet_warnings)
    gtest_discover_tests(${T_NAME}
        PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
        DISCOVERY_TIMEOUT 30)
endfunction()

# vonnet_emulator_fixture(FIXTURE name SOCKET_VAR var [LABEL label])
# An emulator daemon of its own for a group of tests: started by a CTest setup test and
# stopped by a cleanup test of the fixture `name`, on a socket of this build tree whose path
# lands in `var`. A socket address holds 107 bytes, so a long build path moves the socket to
# a short folder under /tmp named after the build tree and the fixture.
function(vonnet_emulator_fixture)
    cmake_parse_arguments(F "" "FIXTURE;SOCKET_VAR;LABEL" "" ${ARGN})
    if(NOT F_LABEL)
        set(F_LABEL integration)
    endif()
    set(socket ${CMAKE_BINARY_DIR}/${F_FIXTURE}/socket)
    string(LENGTH "${socket}" socket_length)
    if(socket_length GREATER 100)
        string(MD5 build_hash "${CMAKE_BINARY_DIR}")
        string(SUBSTRING "${build_hash}" 0 12 build_hash)
        set(socket /tmp/vonnet-${F_FIXTURE}-${build_hash}/socket)
    endif()
    set(pid_file ${CMAKE_CURRENT_BINARY_DIR}/${F_FIXTURE}.pid)
    set(log_file ${CMAKE_CURRENT_BINARY_DIR}/${F_FIXTURE}.log)
    set(scripts ${PROJECT_SOURCE_DIR}/tests/emulator)
    add_test(NAME ${F_FIXTURE}_start
        COMMAND bash ${scripts}/start-emulator.sh
                $<TARGET_FILE:vonnet-emu> ${socket} ${pid_file} ${log_file})
    set_tests_properties(${F_FIXTURE}_start PROPERTIES
        FIXTURES_SETUP ${F_FIXTURE} LABELS ${F_LABEL} TIMEOUT 30)
    add_test(NAME ${F_FIXTURE}_stop
        COMMAND bash ${scripts}/stop-emulator.sh ${socket} ${pid_file} ${log_file})
    set_tests_properties(${F_FIXTURE}_stop PROPERTIES
        FIXTURES_CLEANUP ${F_FIXTURE} LABELS ${F_LABEL} TIMEOUT 30)
    set(${F_SOCKET_VAR} ${socket} PARENT_SCOPE)
endfunction()
