# Precompiled headers for the test build (GLOWMARSH_PCH, on with the sanitizers).
#
# Under the sanitizers a unit spends much of its time reading the same headers: GoogleTest
# alone takes a test batch twelve seconds, the hero's header eight, Qt's widgets more. A
# target's precompiled header reads them once for all its units. The release build keeps
# one unit a file without them, so a file that leaves out an include still fails there.
#
# The compiler cache caches the precompiled header and the units that use it when it may
# ignore the header's macros and time stamps (sloppiness below); clang must leave the time
# stamps out of the header (-fno-pch-timestamp). A precompiled header names its files by
# absolute path, so it serves only the checkout that made it: the cache keys it by its
# absolute path on the command line, and a fresh clone elsewhere builds its own.

option(GLOWMARSH_PCH "Precompile the most read headers of the large targets" ${GLOWMARSH_SANITIZE})
if(GLOWMARSH_PCH AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # GCC's precompiled headers are many times larger, and the compiler cache keys them apart.
    set(GLOWMARSH_PCH OFF)
endif()

if(GLOWMARSH_PCH)
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    if(CCACHE_PROGRAM)
        find_program(ENV_PROGRAM env REQUIRED)
        set(pch_launcher ${ENV_PROGRAM}
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
        set(CMAKE_C_COMPILER_LAUNCHER ${pch_launcher})
        set(CMAKE_CXX_COMPILER_LAUNCHER ${pch_launcher})
    endif()
endif()

# The standard library headers most of our units include.
set(GLOWMARSH_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <memory>
    <optional> <span> <string> <string_view> <utility> <vector>)

# glowmarsh_precompile(<target> <header>...): the target's units read <header>s first, from
# one precompiled header. Name headers as an include spells them, in angle brackets
# (<Glowmarsh/core/GameObject.h>), so a unit finds the same file through the same folder.
function(glowmarsh_precompile target)
    if(GLOWMARSH_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# glowmarsh_precompile_from(<target> <other>): the target uses <other>'s precompiled header,
# built once; both must compile with the same options and definitions.
function(glowmarsh_precompile_from target other)
    if(GLOWMARSH_PCH)
        target_precompile_headers(${target} REUSE_FROM ${other})
    endif()
endfunction()
