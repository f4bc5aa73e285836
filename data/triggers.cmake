# Level scripting's demo content: the fly-over's camera file, written by the camera
# file maker (tools/mkcam) from data/triggers/flyover.txt, and the sounds the triggers
# play, synthesised by the sound maker from data/triggers/sounds.txt. The cinematic
# camera's movies are hand-written under Data/UI/Cine/.
set(flyover_script ${CMAKE_CURRENT_SOURCE_DIR}/triggers/flyover.txt)
set(flyover_file ${GLOWMARSH_INSTALL_DIR}/Data/Levels/Level01_FlyOver.cam)
add_custom_command(OUTPUT ${flyover_file}
    COMMAND mkcam ${flyover_script} ${flyover_file}
    DEPENDS mkcam ${flyover_script}
    COMMENT "Writing the demo's fly-over camera file"
    VERBATIM)

set(trigger_sound_list ${CMAKE_CURRENT_SOURCE_DIR}/triggers/sounds.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${trigger_sound_list})
file(STRINGS ${trigger_sound_list} trigger_sound_recipes REGEX "^[^# \t]")
set(trigger_sound_files)
foreach(recipe IN LISTS trigger_sound_recipes)
    string(REGEX MATCH "^[^ \t]+" sound_path "${recipe}")
    list(APPEND trigger_sound_files ${GLOWMARSH_INSTALL_DIR}/${sound_path})
endforeach()
add_custom_command(OUTPUT ${trigger_sound_files}
    COMMAND mksound ${trigger_sound_list} ${GLOWMARSH_INSTALL_DIR}
    DEPENDS mksound ${trigger_sound_list}
    COMMENT "Synthesising the triggers' sounds"
    VERBATIM)

add_custom_target(demo_triggers ALL DEPENDS ${flyover_file} ${trigger_sound_files})
add_dependencies(demo_data demo_triggers)
