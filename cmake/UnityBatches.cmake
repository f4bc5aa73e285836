# The unity build's batches, written by us so that a fresh clone in another folder still
# hits the compiler cache.
#
# CMake's own batch file names each source by its absolute path. The compiler cache keys a
# unit by the text of its source file, so a batch compiled in one checkout never serves
# another, although the cache leaves the checkout's folder out of everything else
# (CCACHE_BASEDIR in test.sh). Our batch names each source relative to the batch, which
# lies in the build folder inside the checkout: the same text in every clone.
#
# glowmarsh_write_unity_batches() is called once, after every target is declared: for each
# target with UNITY_BUILD on, its C++ sources that CMake would batch become includes of
# batch files of CMAKE_UNITY_BUILD_BATCH_SIZE sources each, in the target's order, and
# CMake's batching is turned off for it. A source stays a unit of its own where CMake
# would keep it apart: SKIP_UNITY_BUILD_INCLUSION, its own options, definitions or include
# folders, or generated. A new file needs no CMake edit: a file-local name that clashes
# with another file of its batch is given its class's scope instead. Targets that Qt's moc
# scans (AUTOMOC) keep CMake's batches, as moc reads the sources the target lists.

function(glowmarsh_all_targets out_var dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        glowmarsh_all_targets(sub_targets ${subdir})
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out_var} ${targets} PARENT_SCOPE)
endfunction()

# Whether CMake's unity build would put <source> (absolute) of <target> into a batch.
function(glowmarsh_batchable out_var target source)
    set(${out_var} FALSE PARENT_SCOPE)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
        return()
    endif()
    foreach(property IN ITEMS SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED COMPILE_OPTIONS
                              COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
        if(value)
            return()
        endif()
    endforeach()
    set(${out_var} TRUE PARENT_SCOPE)
endfunction()

# A batch a target had before it lost sources would stay behind and still name files that
# may be gone: nothing compiles it, but the batch check reads every batch. Removes the
# batches in <batch_dir> other than <current>.
function(glowmarsh_remove_stale_batches batch_dir current)
    file(GLOB old_batches ${batch_dir}/batch_*.cxx)
    if(current)
        list(REMOVE_ITEM old_batches ${current})
    endif()
    if(old_batches)
        file(REMOVE ${old_batches})
    endif()
endfunction()

function(glowmarsh_write_batches target)
    get_target_property(unity ${target} UNITY_BUILD)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(type ${target} TYPE)
    if(NOT unity OR automoc OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        return()
    endif()
    get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(sources ${target} SOURCES)
    set(kept)
    set(batched)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            list(APPEND kept ${source})
            continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        glowmarsh_batchable(batchable ${target} ${path})
        if(batchable)
            list(APPEND batched ${path})
        else()
            list(APPEND kept ${path})
        endif()
    endforeach()
    set(batch_dir ${binary_dir}/CMakeFiles/${target}.dir/Batches)
    list(LENGTH batched count)
    if(count LESS 2)
        glowmarsh_remove_stale_batches(${batch_dir} "")
        set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
        return()
    endif()

    set(batch_files)
    set(index 0)
    while(batched)
        set(text "/* Written by cmake/UnityBatches.cmake: sources relative to this file. */\n")
        foreach(n RANGE 1 ${size})
            if(NOT batched)
                break()
            endif()
            list(POP_FRONT batched path)
            file(RELATIVE_PATH relative ${batch_dir} ${path})
            string(APPEND text "#include \"${relative}\"\n")
        endforeach()
        set(batch_file ${batch_dir}/batch_${index}.cxx)
        # Written only when changed, so a new configure compiles nothing again.
        file(CONFIGURE OUTPUT ${batch_file} CONTENT "${text}" @ONLY)
        list(APPEND batch_files ${batch_file})
        math(EXPR index "${index} + 1")
    endwhile()
    glowmarsh_remove_stale_batches(${batch_dir} "${batch_files}")
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF SOURCES "${kept};${batch_files}")
endfunction()

function(glowmarsh_write_unity_batches)
    glowmarsh_all_targets(targets ${CMAKE_SOURCE_DIR})
    foreach(target IN LISTS targets)
        glowmarsh_write_batches(${target})
    endforeach()
endfunction()
