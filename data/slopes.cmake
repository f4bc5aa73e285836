# The sloping path tiles' content: the decline, slope start, slope and slope end, each a
# base whose floor follows the tile's profile and six decorations along its borders
# (tools/mkc3d: SlopeShapes), in the path atlas of data/paths.cmake.
set(slope_models)
foreach(kind PathDecline Path_Slope Path_Slope_StartCap Path_Slope_EndCap)
    list(APPEND slope_models ${kind}_Base)
    foreach(n 1 2 3 4 5 6)
        list(APPEND slope_models ${kind}_0${n})
    endforeach()
endforeach()
set(slope_files)
foreach(model IN LISTS slope_models)
    add_custom_command(OUTPUT ${cavern_folder}/${model}.c3d
        COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
        COMMAND mkc3d path ${cavern_folder}/${model}.c3d ${model}
        DEPENDS mkc3d VERBATIM)
    list(APPEND slope_files ${cavern_folder}/${model}.c3d)
endforeach()
add_custom_target(demo_slopes ALL DEPENDS ${slope_files})
add_dependencies(demo_data demo_slopes)
