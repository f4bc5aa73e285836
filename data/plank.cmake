# The breaking plank's content: the scenery round its gap and the plank with its
# breaking frames (tools/mkc3d, PlankShapes; listed in Base/Content/PathContent.h), in
# their own band atlas (tools/mkimage).
# The path halves, end caps and shadow are the path network's.
demo_model_set(plank_files ${cavern_folder} "Writing the breaking plank's models" plank)

# The bands from v = 0 up, lit then shaded: wood, splintered wood, rock, rope, iron.
add_custom_command(OUTPUT ${cavern_folder}/CavernPlank.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
    COMMAND mkimage bands A8743C 6A4424 E8CC94 A88C5C 6B5A48 3A3028 D0B878 8C7848 98A0A8 50565E
            ${cavern_folder}/CavernPlank.png
    DEPENDS mkimage VERBATIM)
list(APPEND plank_files ${cavern_folder}/CavernPlank.png)

add_custom_target(demo_plank ALL DEPENDS ${plank_files})
add_dependencies(demo_data demo_plank)
