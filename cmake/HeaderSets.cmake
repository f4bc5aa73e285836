# Every header of a library stands alone, and the build checks it.
#
# A library's units read its headers with the include folders of the library and of those
# it links. A header that none of its own library's units includes is compiled only in the
# layers above, with their folders as well: an include it lacks, or one that goes up a
# layer, goes unnoticed there. So each library's headers form its header set, and CMake's
# header set verification (VERIFY_INTERFACE_HEADER_SETS) gives every header a unit of its
# own that includes it and nothing else, compiled with the include folders the library
# hands to whoever links it: its own and those of the libraries below it, never those of
# the layers above. The target all_verify_interface_header_sets builds these units (test.sh
# builds it with everything else); nothing else depends on them.
#
# CMake makes these units neither in unity batches nor with a precompiled header: it turns
# both off for them, and they are made after configuring, where cmake/UnityBatches.cmake
# and cmake/PrecompiledHeaders.cmake never reach. A header's missing include is thus never
# made good by another file of a batch or by the precompiled standard headers.
# (tests/scripts/header-set-test.sh checks this and plants an upward include.)

# A unit shows only that its header parses alone: it has next to no code of its own, and
# what little it has is never run. It is compiled without sanitizers, debug information or
# optimisation, whatever the build's other units have; the parse, which is nearly all of a
# unit's time and all of the check, stays whole. Each option comes after the build's own
# and so undoes it.
set(GLOWMARSH_HEADER_UNIT_OPTIONS -O0 -g0 -fno-sanitize=all)

# Nearly all of that parse was the standard library's headers, read again by each of the
# 500 units: three quarters of a second a unit, a third of a cold build's CPU time. Under
# clang, where libc++ is installed, the units read the standard library as libc++'s clang
# modules instead: each standard header is built once into the build folder and loaded
# thereafter, and a unit takes a tenth of the time. The check stays whole: a module makes
# visible only what its header declares and what that header itself includes, so a header
# that uses std::map without including <map> fails as before ("must be imported from
# module 'std.map'"; tests/scripts/header-set-test.sh plants one). The units are only
# parsed, never linked, so the other units keep the system's library. The compiler cache
# passes these units to the compiler uncached, as it cannot see into the modules.
include(CheckCXXSourceCompiles)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(module_options -stdlib=libc++ -fmodules -fmodules-cache-path=${CMAKE_BINARY_DIR}/standard-modules)
    list(JOIN module_options " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    check_cxx_source_compiles("#include <vector>\nstd::vector<int> numbers;" GLOWMARSH_STANDARD_MODULES)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
    if(GLOWMARSH_STANDARD_MODULES)
        list(APPEND GLOWMARSH_HEADER_UNIT_OPTIONS ${module_options})
    else()
        message(STATUS "libc++ is not installed: each header set unit parses the standard headers itself")
    endif()
endif()

# glowmarsh_header_set(<target> <include folder> <name> <folder> ...), called by
# glowmarsh_expose with its pairs: the set is every header the target exposes, found
# through its own include folder as the library's includes spell it. An exposed folder
# brings every header below it (the objects' rooms, a room added later too), but for a
# subfolder with a CMakeLists.txt of its own, which is another library (the launcher's
# controls and window); an exposed header brings itself (the ambient sound the flow
# sees, compiled alone with the flow's folders). Only libraries get a set: CMake verifies
# no program's headers, which a program's own units read with the program's folders.
# Nor do the launcher's Qt libraries (AUTOMOC): moc reads every header a target lists, and
# would read each header of the set a second time by its path through the include folder,
# giving the class's meta-object twice. Each of their headers is read by its own unit.
function(glowmarsh_header_set target include_dir)
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$" OR automoc)
        return()
    endif()
    set(headers)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name folder)
        set(source ${CMAKE_SOURCE_DIR}/${folder})
        if(NOT IS_DIRECTORY ${source})
            list(APPEND headers ${include_dir}/${name})
            continue()
        endif()
        file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
        file(GLOB_RECURSE other_libraries RELATIVE ${source} ${source}/*/CMakeLists.txt)
        foreach(library IN LISTS other_libraries)
            get_filename_component(library_folder ${library} DIRECTORY)
            list(FILTER found EXCLUDE REGEX "^${library_folder}/")
        endforeach()
        list(TRANSFORM found PREPEND ${include_dir}/${name}/)
        list(APPEND headers ${found})
    endwhile()
    if(headers)
        target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${include_dir} FILES ${headers})
        set_target_properties(${target} PROPERTIES VERIFY_INTERFACE_HEADER_SETS ON)
        # CMake names the target of these units <target>_verify_interface_header_sets, and it
        # reaches them only through what <target> hands to whoever links it.
        target_compile_options(${target} INTERFACE
            "$<$<STREQUAL:$<TARGET_PROPERTY:NAME>,${target}_verify_interface_header_sets>:${GLOWMARSH_HEADER_UNIT_OPTIONS}>")
    endif()
endfunction()
