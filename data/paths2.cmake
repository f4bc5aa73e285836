# The path network's content beyond the straight tile: the curve, T and crossroads with
# their decorations, the closed stub under the level start and the dead ends with the
# start's arch and the sixteen dead-end decorations, the broken entry, and the level
# end's platform and key-framed balloon (tools/mkc3d: PathNetworkShapes, BalloonShape;
# listed in Base/Content/PathContent.h) with the balloon's own band atlas (tools/mkimage).
demo_model_set(path_network_files ${cavern_folder} "Writing the path network's models" network)

# The balloon's bands from v = 0 up, lit then shaded: red cloth, yellow cloth, wicker, rope.
add_custom_command(OUTPUT ${cavern_folder}/CavernBalloon.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
    COMMAND mkimage bands D0302A 8A1C18 F0C030 A88220 B08850 7A5C34 D8C8A0 A09070
            ${cavern_folder}/CavernBalloon.png
    DEPENDS mkimage VERBATIM)
list(APPEND path_network_files ${cavern_folder}/CavernBalloon.png)

add_custom_target(demo_path_network ALL DEPENDS ${path_network_files})
add_dependencies(demo_data demo_path_network)
