# Lists the test suites of one test program and writes a CTest file that runs each suite
# in one process of its own (--gtest_filter=<suite>.*). Run after the program is linked:
#   cmake -D PROGRAM=<test program> -D OUTPUT=<CTest file> -D WORKING_DIRECTORY=<folder>
#         -D TIMEOUT=<seconds a suite may take> -P RegisterSuites.cmake
# GoogleTest prints a suite's name at the start of a line, ending with a dot (a typed or
# parameterised suite may add "  # TypeParam = ..."), and each test of it indented below.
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

set(script "# Written by RegisterSuites.cmake from ${PROGRAM} --gtest_list_tests\n")
foreach(suite IN LISTS suites)
    string(APPEND script
        "add_test([=[${suite}]=] \"${PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${TIMEOUT}"
        " WORKING_DIRECTORY \"${WORKING_DIRECTORY}\")\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
