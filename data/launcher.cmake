# The launcher's demo content: the demo mission's database and its tutorial twin, built
# by the mission tool from their text form (data/missions), and the help pages the help
# page opens (Help/ of the installation folder).
set(demo_mission_db "${GLOWMARSH_INSTALL_DIR}/Data/Levels/Stagecraze - Full Version.ldb")
add_custom_command(OUTPUT ${demo_mission_db}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOWMARSH_INSTALL_DIR}/Data/Levels
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
            $<TARGET_FILE:MissionDbMaker> ${CMAKE_CURRENT_SOURCE_DIR}/missions/Stagecraze.txt ${demo_mission_db}
    DEPENDS MissionDbMaker ${CMAKE_CURRENT_SOURCE_DIR}/missions/Stagecraze.txt
    COMMENT "Building the demo mission database"
    VERBATIM)

# Its tutorial twin beside it: the mission with its tutorial choice replaced by the
# tutorial level.
set(demo_mission_twin "${GLOWMARSH_INSTALL_DIR}/Data/Levels/Stagecraze - Full Version.ldbt")
add_custom_command(OUTPUT ${demo_mission_twin}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOWMARSH_INSTALL_DIR}/Data/Levels
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
            $<TARGET_FILE:MissionDbMaker> --twin ${CMAKE_CURRENT_SOURCE_DIR}/missions/StagecrazeTutorial.txt
            ${CMAKE_CURRENT_SOURCE_DIR}/missions/Stagecraze.txt ${demo_mission_twin}
    DEPENDS MissionDbMaker ${CMAKE_CURRENT_SOURCE_DIR}/missions/StagecrazeTutorial.txt
            ${CMAKE_CURRENT_SOURCE_DIR}/missions/Stagecraze.txt
    COMMENT "Building the demo mission's tutorial twin"
    VERBATIM)

file(GLOB help_pages CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Help/*.html)
set(installed_help_pages)
foreach(page IN LISTS help_pages)
    get_filename_component(name ${page} NAME)
    add_custom_command(OUTPUT ${GLOWMARSH_INSTALL_DIR}/Help/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${page} ${GLOWMARSH_INSTALL_DIR}/Help/${name}
        DEPENDS ${page} VERBATIM)
    list(APPEND installed_help_pages ${GLOWMARSH_INSTALL_DIR}/Help/${name})
endforeach()

add_custom_target(launcher_content ALL DEPENDS ${demo_mission_db} ${demo_mission_twin} ${installed_help_pages})
add_dependencies(demo_data launcher_content)

# The score reports' frame (Head.dat before each report, Tail.dat after it) and the
# pictures their pages show: the award pictures beside the reports and the divider bar
# under Help/, drawn by the launcher's picture maker.
set(report_frame)
foreach(part Head.dat Tail.dat)
    add_custom_command(OUTPUT ${GLOWMARSH_INSTALL_DIR}/Data/Profiles/${part}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/reports/${part}
                ${GLOWMARSH_INSTALL_DIR}/Data/Profiles/${part}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/${part} VERBATIM)
    list(APPEND report_frame ${GLOWMARSH_INSTALL_DIR}/Data/Profiles/${part})
endforeach()
set(report_art_stamp ${CMAKE_CURRENT_BINARY_DIR}/report_art.stamp)
add_custom_command(OUTPUT ${report_art_stamp}
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp
            $<TARGET_FILE:mkskin> --reports ${GLOWMARSH_INSTALL_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${report_art_stamp}
    DEPENDS mkskin
    COMMENT "Drawing the score reports' pictures"
    VERBATIM)
add_custom_target(launcher_reports ALL DEPENDS ${report_frame} ${report_art_stamp})
add_dependencies(launcher_content launcher_reports)
