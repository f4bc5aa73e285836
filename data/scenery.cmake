# The scenery's content: the rock walls, small and large, one model per class, and the
# props (tools/mkc3d, RockShapes and PropShapes; their names are listed once, in
# Base/Content/SceneryContent.h, and the model maker writes each whole set) with their
# band atlases (tools/mkimage).
set(scenery_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Cavern)
set(demo_scenery_files)

foreach(set rocks props)
    set(scenery_stamp ${CMAKE_CURRENT_BINARY_DIR}/scenery_${set}.stamp)
    add_custom_command(OUTPUT ${scenery_stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${scenery_folder}
        COMMAND mkc3d set ${scenery_folder} ${set}
        COMMAND ${CMAKE_COMMAND} -E touch ${scenery_stamp}
        DEPENDS mkc3d
        COMMENT "Writing the scenery's models: ${set}"
        VERBATIM)
    list(APPEND demo_scenery_files ${scenery_stamp})
endforeach()

# The atlases' bands from v = 0 up, lit then shaded per material. The rocks: the walls'
# stone and their lighter crest.
add_custom_command(OUTPUT ${scenery_folder}/CavernRocks.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${scenery_folder}
    COMMAND mkimage bands 6E6458 463E36 9A8E7C 6A604F ${scenery_folder}/CavernRocks.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_scenery_files ${scenery_folder}/CavernRocks.png)

# The props: pale worn wood, dark iron, grey-brown dead bark.
add_custom_command(OUTPUT ${scenery_folder}/CavernProps.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${scenery_folder}
    COMMAND mkimage bands B08A5A 7A5E3C 5A6068 363A40 6B5E52 453C34 ${scenery_folder}/CavernProps.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_scenery_files ${scenery_folder}/CavernProps.png)

add_custom_target(demo_scenery ALL DEPENDS ${demo_scenery_files})
add_dependencies(demo_data demo_scenery)
