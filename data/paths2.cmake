# The path network's content beyond the straight tile: the curve, T and crossroads with
# their decorations, the closed stub under the level start and the dead ends with the
# start's arch and the sixteen dead-end decorations, the broken entry, and the level
# end's platform and key-framed balloon (tools/mkc3d: PathNetworkShapes, BalloonShape)
# with the balloon's own band atlas (tools/mkimage).
set(path_network_models
    PathCurveBase PathTIntersect_Base PathFourIntersect_Base PathEndBase PathBrokenEntry_ST
    Path_LevelStart_01_ST Path_LevelEnd_01_ST Path_LevelEnd_01_A)
foreach(kind Rock Spikes Stalagmite)
    list(APPEND path_network_models PathCurve${kind}L PathCurve${kind}R)
endforeach()
foreach(n 1 2 3 4 5 6)
    list(APPEND path_network_models PathTIntersect_0${n} PathFourIntersect_0${n})
endforeach()
foreach(kind Mixed Rock Spikes Stalagmite)
    foreach(n 1 2 3 4)
        list(APPEND path_network_models PathStraight${kind}End_0${n})
    endforeach()
endforeach()
set(path_network_files)
foreach(model IN LISTS path_network_models)
    add_custom_command(OUTPUT ${cavern_folder}/${model}.c3d
        COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
        COMMAND mkc3d path ${cavern_folder}/${model}.c3d ${model}
        DEPENDS mkc3d VERBATIM)
    list(APPEND path_network_files ${cavern_folder}/${model}.c3d)
endforeach()

# The balloon's bands from v = 0 up, lit then shaded: red cloth, yellow cloth, wicker, rope.
add_custom_command(OUTPUT ${cavern_folder}/CavernBalloon.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cavern_folder}
    COMMAND mkimage bands D0302A 8A1C18 F0C030 A88220 B08850 7A5C34 D8C8A0 A09070
            ${cavern_folder}/CavernBalloon.png
    DEPENDS mkimage VERBATIM)
list(APPEND path_network_files ${cavern_folder}/CavernBalloon.png)

add_custom_target(demo_path_network ALL DEPENDS ${path_network_files})
add_dependencies(demo_data demo_path_network)
