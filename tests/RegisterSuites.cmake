# Lists the test suites of one test program and writes a CTest file that runs them in
# few processes: each long suite alone (--gtest_filter=<suite>.*), the others a batch of
# up to BATCH consecutive suites a process (--gtest_filter=<a>.*:<b>.*:...), named
# "<a>+<b>+...", so `ctest -R <Suite>` still finds every suite. A sanitizer build's
# program spends about half a second of CPU starting and checking for leaks at its end,
# more than most suites take to run; GoogleTest names a failing test in any batch.
# Run after the program is linked:
#   cmake -D PROGRAM=<test program> -D OUTPUT=<CTest file> -D WORKING_DIRECTORY=<folder>
#         -D TIMEOUT=<seconds a suite may take> -D BATCH=<suites a process>
#         -D LONG_SUITES=<file: a long suite a line, "<suite> <CPU seconds>"> -P RegisterSuites.cmake
# GoogleTest prints a suite's name at the start of a line, ending with a dot (a typed or
# parameterised suite may add "  # TypeParam = ..."), and each test of it indented below.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# Only suite names are needed, which hold none of the characters a CMake list treats
# specially; a parameter printed beside a test may.
string(REGEX REPLACE "[][;\\]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        if(NOT suite MATCHES "(^|/)DISABLED_")
            list(APPEND suites "${suite}")
        endif()
    endif()
endforeach()
list(REMOVE_DUPLICATES suites)

# The long suites, measured: each runs alone, and its cost (CPU seconds) lets CTest start
# it before the short batches, so a parallel run does not end on one long suite.
set(long_suites)
if(LONG_SUITES AND EXISTS "${LONG_SUITES}")
    file(STRINGS "${LONG_SUITES}" long_lines REGEX "^[A-Za-z_]")
    foreach(line IN LISTS long_lines)
        if(line MATCHES "^([A-Za-z0-9_/]+)[ \t]+([0-9]+)")
            list(APPEND long_suites "${CMAKE_MATCH_1}")
            set(cost_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
endif()
if(NOT BATCH)
    set(BATCH 1)
endif()

set(script "# Written by RegisterSuites.cmake from ${PROGRAM} --gtest_list_tests\n")
function(add_entry name filter timeout cost)
    string(APPEND script
        "add_test([=[${name}]=] \"${PROGRAM}\" [=[--gtest_filter=${filter}]=])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${timeout} COST ${cost}"
        " WORKING_DIRECTORY \"${WORKING_DIRECTORY}\" ENVIRONMENT GLOWMARSH_TEST_TIMEOUT=${timeout})\n")
    set(script "${script}" PARENT_SCOPE)
endfunction()

set(batch_names)
set(batch_filters)
set(batch_size 0)
function(flush_batch)
    if(batch_size GREATER 0)
        list(JOIN batch_names "+" name)
        list(JOIN batch_filters ":" filter)
        # Short suites, but a loaded machine runs them slowly and they add up.
        math(EXPR timeout "${TIMEOUT} * 2")
        add_entry("${name}" "${filter}" ${timeout} 0)
    endif()
    set(script "${script}" PARENT_SCOPE)
    set(batch_names "" PARENT_SCOPE)
    set(batch_filters "" PARENT_SCOPE)
    set(batch_size 0 PARENT_SCOPE)
endfunction()

foreach(suite IN LISTS suites)
    if(suite IN_LIST long_suites)
        add_entry("${suite}" "${suite}.*" ${TIMEOUT} ${cost_${suite}})
        continue()
    endif()
    list(APPEND batch_names "${suite}")
    list(APPEND batch_filters "${suite}.*")
    math(EXPR batch_size "${batch_size} + 1")
    if(batch_size EQUAL BATCH)
        flush_batch()
    endif()
endforeach()
flush_batch()
file(WRITE "${OUTPUT}" "${script}")
