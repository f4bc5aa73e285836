# The sloping path tiles' content: the decline, slope start, slope and slope end, each a
# base whose floor follows the tile's profile and six decorations along its borders, in
# the path atlas of data/paths.cmake. Their names are listed once, in
# Base/Content/PathContent.h: the model maker writes the whole set in one run.
set(slope_stamp ${CMAKE_CURRENT_BINARY_DIR}/slope_models.stamp)
add_custom_command(OUTPUT ${slope_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
    COMMAND mkc3d set ${cavern_folder} slopes
    COMMAND ${CMAKE_COMMAND} -E touch ${slope_stamp}
    DEPENDS mkc3d
    COMMENT "Writing the sloping path tiles' models"
    VERBATIM)
add_custom_target(demo_slopes ALL DEPENDS ${slope_stamp})
add_dependencies(demo_data demo_slopes)
