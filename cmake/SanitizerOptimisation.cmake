# The sanitizer build compiles the game, the engine and the content tools at -O1.
#
# Unoptimised, a whole-program test spent most of its time in the standard library's
# accessors (std::span, std::vector, std::array and our own views over them), each a call
# at -O0, and the pure-computation suites the same. -O1 inlines them and keeps the
# sanitizers whole: every check UBSan inserts stays, AddressSanitizer still names a use
# after free and an out-of-bounds read at file:line (line tables, -g1), and frame pointers
# stay for their stack traces. The tests and the launcher stay at -O0: their code is not
# where a test spends its time, and it is most of what the build compiles. On two cores
# the whole suite took 1,147 CPU-s instead of 1,623 (its fourteen longest entries 405
# instead of 712), every test passing as before; compiling these folders and making the
# content with their tools took 515 CPU-s against 316 unoptimised, in a cold build of
# 1,200. The content is the same byte for byte (the sounds' Ogg stream serials differ from
# any build to the next).
#
# A target that names its own optimisation (the image maker's -O2) keeps it.

# Adds <level> to every compiled target of <folder> and its subfolders.
function(glowmarsh_optimise_folder folder level)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(options ${target} COMPILE_OPTIONS)
        if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
           AND NOT "${options}" MATCHES "-O[0-9sg]")
            target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:${level}>)
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        glowmarsh_optimise_folder(${subfolder} ${level})
    endforeach()
endfunction()

if(GLOWMARSH_SANITIZE)
    foreach(folder IN ITEMS Platform Base Torv/torvStatic Handover Glowmarsh tools)
        glowmarsh_optimise_folder(${CMAKE_SOURCE_DIR}/${folder} -O1)
    endforeach()
endif()
