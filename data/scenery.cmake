# The scenery's content: the large rock walls, one model per shape (tools/mkc3d,
# RockShapes; their names are listed once, in Base/Content/SceneryContent.h, and the
# model maker writes the whole set) with their band atlas (tools/mkimage).
set(scenery_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Cavern)
set(demo_scenery_files)

set(scenery_stamp ${CMAKE_CURRENT_BINARY_DIR}/scenery_models.stamp)
add_custom_command(OUTPUT ${scenery_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${scenery_folder}
    COMMAND mkc3d set ${scenery_folder} rocks
    COMMAND ${CMAKE_COMMAND} -E touch ${scenery_stamp}
    DEPENDS mkc3d
    COMMENT "Writing the rock walls' models"
    VERBATIM)
list(APPEND demo_scenery_files ${scenery_stamp})

# The atlas's bands from v = 0 up, lit then shaded per material: the walls' stone and
# their lighter crest.
add_custom_command(OUTPUT ${scenery_folder}/CavernRocks.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${scenery_folder}
    COMMAND mkimage bands 6E6458 463E36 9A8E7C 6A604F ${scenery_folder}/CavernRocks.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_scenery_files ${scenery_folder}/CavernRocks.png)

add_custom_target(demo_scenery ALL DEPENDS ${demo_scenery_files})
add_dependencies(demo_data demo_scenery)
