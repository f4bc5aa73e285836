# The cavern paths' content: the straight tile's base, its 22 side decorations, the end
# cap, the gems and the beetle (tools/mkc3d, PathShapes; their names are listed once, in
# Base/Content/PathContent.h, and the model maker writes the whole set) with their band
# atlases, the gem shadows and the beetle's 16 explosion frames (tools/mkimage), and the
# beetle's bang (tools/mksound, the set "paths" of the same header; the gem sounds are
# the hero's).
set(cavern_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Cavern)
set(demo_path_files)

set(path_stamp ${CMAKE_CURRENT_BINARY_DIR}/path_models.stamp)
add_custom_command(OUTPUT ${path_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
    COMMAND mkc3d set ${cavern_folder} paths
    COMMAND ${CMAKE_COMMAND} -E touch ${path_stamp}
    DEPENDS mkc3d
    COMMENT "Writing the straight path tile's, end cap's, gems' and beetle's models"
    VERBATIM)
list(APPEND demo_path_files ${path_stamp})

# The atlases' bands from v = 0 up, lit then shaded per material: rock, walkway, walkway
# edge, spike, stalagmite, beetle shell, beetle legs, cap stone; the gems' greys.
add_custom_command(OUTPUT ${cavern_folder}/CavernPath.png ${cavern_folder}/CavernGems.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
    COMMAND mkimage bands 6B5A48 3A3028 A08458 705C3C 8A7A66 5A4E40 D8D0C0 8C8476 B09068 6E5840
            2E6B3A 123020 C0A040 705818 7C7468 4A443C ${cavern_folder}/CavernPath.png
    COMMAND mkimage bands FFFFFF D0D0D0 A8A8A8 808080 ${cavern_folder}/CavernGems.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_path_files ${cavern_folder}/CavernPath.png ${cavern_folder}/CavernGems.png)

set(images_folder ${GLOWMARSH_INSTALL_DIR}/Data/Images)
add_custom_command(OUTPUT ${images_folder}/GemShadow_Triangle.png ${images_folder}/GemShadow_Cube.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${images_folder}
    COMMAND mkimage gemshadow triangle 32 ${images_folder}/GemShadow_Triangle.png
    COMMAND mkimage gemshadow square 32 ${images_folder}/GemShadow_Cube.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_path_files ${images_folder}/GemShadow_Triangle.png ${images_folder}/GemShadow_Cube.png)

foreach(frame RANGE 1 16)
    string(LENGTH ${frame} digits)
    if(digits EQUAL 1)
        set(frame 0${frame})
    endif()
    set(out ${cavern_folder}/Images/BeetleExp${frame}.png)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}/Images
        COMMAND mkimage blast ${frame} 16 ${out}
        DEPENDS mkimage VERBATIM)
    list(APPEND demo_path_files ${out})
endforeach()

set(path_sound_stamp ${CMAKE_CURRENT_BINARY_DIR}/path_sounds.stamp)
add_custom_command(OUTPUT ${path_sound_stamp}
    COMMAND mksound set ${GLOWMARSH_INSTALL_DIR} paths
    COMMAND ${CMAKE_COMMAND} -E touch ${path_sound_stamp}
    DEPENDS mksound
    COMMENT "Synthesising the cavern paths' sounds"
    VERBATIM)
list(APPEND demo_path_files ${path_sound_stamp})

add_custom_target(demo_paths ALL DEPENDS ${demo_path_files})
add_dependencies(demo_data demo_paths)
