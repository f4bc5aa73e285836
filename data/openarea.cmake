# The open cave areas' content: the main floors, the funnel entry, the edging wall, the
# inside and outside corners with their decorations and the rock cap (tools/mkc3d:
# OpenAreaShapes; listed in Base/Content/PathContent.h), on their own atlas
# (tools/mkimage).
demo_model_set(open_area_files ${cavern_folder} "Writing the open cave areas' models" openarea)

# The atlas's bands from v = 0 up, lit then shaded: sandy cave floor, its darker
# patches, blue-grey wall rock, pale stalagmite, teal glow crystal.
add_custom_command(OUTPUT ${cavern_folder}/CavernOpenArea.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
    COMMAND mkimage bands C8A66A 8C7040 8A6A48 5C4630 6E7A8C 3E4656 E0D8C4 A09880 40D8C8 1E8A80
            ${cavern_folder}/CavernOpenArea.png
    DEPENDS mkimage VERBATIM)
list(APPEND open_area_files ${cavern_folder}/CavernOpenArea.png)

add_custom_target(demo_open_area ALL DEPENDS ${open_area_files})
add_dependencies(demo_data demo_open_area)
