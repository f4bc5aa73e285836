# The cavern paths' content: the straight tile's base, its 22 side decorations, the end
# cap, the gems and the beetle (tools/mkc3d, PathShapes) with their band atlases, the
# gem shadows and the beetle's 16 explosion frames (tools/mkimage), and the beetle's
# bang (tools/mksound, data/paths-sounds.txt; the gem sounds are the hero's).
set(cavern_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Cavern)
set(demo_path_files)

set(path_models PathBase1 PathEndCap Gems_Cube Gems_Triangle Beetle)
foreach(style PathStraightMixedLR PathStraightRockLR PathStraightSpikesLR PathStraightStalagmiteLR)
    foreach(n 1 2 3 4)
        list(APPEND path_models ${style}_0${n})
    endforeach()
endforeach()
foreach(style PathRockToSpikes PathStalagmiteToRock PathStalagmiteToSpikes)
    list(APPEND path_models ${style}_01 ${style}_02)
endforeach()
foreach(model IN LISTS path_models)
    add_custom_command(OUTPUT ${cavern_folder}/${model}.c3d
        COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
        COMMAND mkc3d path ${cavern_folder}/${model}.c3d ${model}
        DEPENDS mkc3d VERBATIM)
    list(APPEND demo_path_files ${cavern_folder}/${model}.c3d)
endforeach()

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

set(path_sound_list ${CMAKE_CURRENT_SOURCE_DIR}/paths-sounds.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path_sound_list})
file(STRINGS ${path_sound_list} path_sound_recipes REGEX "^[^# \t]")
set(path_sound_files)
foreach(recipe IN LISTS path_sound_recipes)
    string(REGEX MATCH "^[^ \t]+" sound_path "${recipe}")
    list(APPEND path_sound_files ${GLOWMARSH_INSTALL_DIR}/${sound_path})
endforeach()
add_custom_command(OUTPUT ${path_sound_files}
    COMMAND mksound ${path_sound_list} ${GLOWMARSH_INSTALL_DIR}
    DEPENDS mksound ${path_sound_list}
    COMMENT "Synthesising the cavern paths' sounds"
    VERBATIM)
list(APPEND demo_path_files ${path_sound_files})

add_custom_target(demo_paths ALL DEPENDS ${demo_path_files})
add_dependencies(demo_data demo_paths)
