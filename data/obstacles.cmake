# The obstacles' content: the burner housings, the hover pads and their hazards, the
# rock stomp's key-framed rock and winch, the spinning spikes and their post, the
# rock-dodge slope's boulder, the rock-stomp path's frame, marks and rocks (tools/mkc3d,
# ObstacleShapes; their names are listed once, in Base/Content/ObstacleContent.h, and the
# model maker writes the whole set) with their band atlas, the particles' soft dot and
# the burn mark (tools/mkimage), and their sounds (tools/mksound, the set "obstacles" of
# the same header). The fire path and the spikes tile stand on the straight
# tile's base and caps of data/paths.cmake.
set(obstacle_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Cavern)
set(demo_obstacle_files)

set(obstacle_stamp ${CMAKE_CURRENT_BINARY_DIR}/obstacle_models.stamp)
add_custom_command(OUTPUT ${obstacle_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${obstacle_folder}
    COMMAND mkc3d set ${obstacle_folder} obstacles
    COMMAND ${CMAKE_COMMAND} -E touch ${obstacle_stamp}
    DEPENDS mkc3d
    COMMENT "Writing the obstacles' models"
    VERBATIM)
list(APPEND demo_obstacle_files ${obstacle_stamp})

# The atlas's bands from v = 0 up, lit then shaded per material: pad plate, dark iron,
# stone, rope and handle, red glow, blue jet, spike steel, brass.
add_custom_command(OUTPUT ${obstacle_folder}/CavernObstacles.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${obstacle_folder}
    COMMAND mkimage bands 7A8C9C 4C5A66 3C3E44 24262A 8E8272 5C5448 B08850 705430 F05030 A02818
            3070E0 1C448C D0D8E0 8A929C E0B040 9A7420 ${obstacle_folder}/CavernObstacles.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_obstacle_files ${obstacle_folder}/CavernObstacles.png)

# The particles' soft white dot (the emitters tint it) and the scorch across the fire
# path's walkway.
set(obstacle_images ${GLOWMARSH_INSTALL_DIR}/Data/Images)
add_custom_command(OUTPUT ${obstacle_images}/particle1.png ${obstacle_folder}/Images/Path_Burn.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${obstacle_images}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${obstacle_folder}/Images
    COMMAND mkimage hud dot 32 FFFFFF ${obstacle_images}/particle1.png
    COMMAND mkimage shadow 64 ${obstacle_folder}/Images/Path_Burn.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_obstacle_files ${obstacle_images}/particle1.png ${obstacle_folder}/Images/Path_Burn.png)

set(obstacle_sound_stamp ${CMAKE_CURRENT_BINARY_DIR}/obstacle_sounds.stamp)
add_custom_command(OUTPUT ${obstacle_sound_stamp}
    COMMAND mksound set ${GLOWMARSH_INSTALL_DIR} obstacles
    COMMAND ${CMAKE_COMMAND} -E touch ${obstacle_sound_stamp}
    DEPENDS mksound
    COMMENT "Synthesising the obstacles' sounds"
    VERBATIM)
list(APPEND demo_obstacle_files ${obstacle_sound_stamp})

add_custom_target(demo_obstacles ALL DEPENDS ${demo_obstacle_files})
add_dependencies(demo_data demo_obstacles)
