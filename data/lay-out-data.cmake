# Lays the demo content's Data/ over an installation folder's Data/, as an update of the
# game would: the game's own files are replaced, the player's are not. The shipped
# config/Settings.ini and everything under Profiles/ are defaults, laid out only where
# no file of that name exists yet, so a player's settings and profiles survive every
# build.
#   cmake -DSOURCE=<data/Data> -DTARGET=<install/Data> -P lay-out-data.cmake
if(NOT IS_DIRECTORY "${SOURCE}" OR NOT TARGET)
    message(FATAL_ERROR "usage: cmake -DSOURCE=<folder> -DTARGET=<folder> -P lay-out-data.cmake")
endif()

file(GLOB_RECURSE shipped RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(relative IN LISTS shipped)
    set(to "${TARGET}/${relative}")
    if(relative STREQUAL "config/Settings.ini" OR relative MATCHES "^Profiles/")
        if(EXISTS "${to}")
            continue()  # the player's own
        endif()
    endif()
    get_filename_component(folder "${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}/${relative}" "${to}" ONLY_IF_DIFFERENT)
endforeach()
